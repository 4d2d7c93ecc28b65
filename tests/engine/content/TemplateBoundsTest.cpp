// Templates spread over files are bounded: how deep they nest, how many objects one file may
// build through them, and how often one error is reported; a refused file keeps the templates
// it loaded for their other users; values no field kind refuses (a path with no length) are
// refused when built, by the checker and the game alike.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/ContentDir.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

std::string Joined(const std::vector<ContentError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
}

void WriteProject(test::ContentDir& dir) {
    dir.Write("project.json", R"({"scenes": ["Main"]})");
    dir.Write("scenes/Main.json", R"({"roots": []})");
}

// T0 instances T1, which instances T2, ... up to T<count-1>, whose body is last.
void WriteChain(test::ContentDir& dir, int count, const std::string& last, int copies = 1) {
    WriteProject(dir);
    for (int i = 0; i < count; ++i) {
        std::string body;
        if (i + 1 == count) {
            body = last;
        } else {
            std::string children;
            for (int c = 0; c < copies; ++c)
                children += std::string(c ? ", " : "") + R"({"instance": "T)" + std::to_string(i + 1) + "\"}";
            body = R"({"name": "N)" + std::to_string(i) + R"(", "children": [)" + children + "]}";
        }
        dir.Write("assets/T" + std::to_string(i) + ".json", "{\"template\": " + body + "}");
    }
}

TEST(TemplateBounds, AChainDeeperThanTheLimitIsRefusedNamingItAndNeverOverflows) {
    test::ContentDir dir;
    WriteChain(dir, 3000, R"({"name": "End"})");
    test::TestWorld tw(dir.Config());
    ASSERT_TRUE(tw.world.assets().Open());
    std::string error;
    EXPECT_EQ(tw.world.assets().Template("T0", &error), nullptr);
    EXPECT_NE(error.find("templates nest more than 32 deep: T0 -> T1 -> T2 -> ..."), std::string::npos) << error;
    EXPECT_LT(error.size(), 8000u) << "one short message, not one per link";
    // A chain within the limit still builds.
    EXPECT_NE(tw.world.assets().Template("T2980", &error), nullptr) << error;
}

TEST(TemplateBounds, AFanOutPastTheObjectCapIsRefusedWithItsFile) {
    test::ContentDir dir;
    // Each level holds two copies of the next: 2^30 objects if nothing stopped it.
    WriteChain(dir, 30, R"({"name": "Leaf"})", /*copies=*/2);
    test::TestWorld tw(dir.Config());
    ASSERT_TRUE(tw.world.assets().Open());
    std::string error;
    EXPECT_EQ(tw.world.assets().Template("T0", &error), nullptr);
    EXPECT_NE(error.find("more than " + std::to_string(kMaxObjectsPerFile) + " objects"), std::string::npos)
        << error;
    EXPECT_NE(error.find("assets/T"), std::string::npos) << "names the file: " << error;
}

TEST(TemplateBounds, OneRealErrorAtTheEndOfAChainIsReportedOnce) {
    test::ContentDir dir;
    WriteChain(dir, 20, R"({"name": "End", "components": [{"type": "NoSuchThing"}]})");
    test::TestWorld tw(dir.Config());
    const auto errors = tw.world.assets().CheckAll();
    const std::string all = Joined(errors);
    // The real error once, and each link's own line naming the template it could not use and
    // quoting that first error, not every message on the way to it.
    EXPECT_LE(errors.size(), 21u) << all;
    for (const auto& e : errors) EXPECT_LT(e.ToString().size(), 300u) << e.ToString();
    EXPECT_NE(all.find("assets/T19.json: End [NoSuchThing]: unknown component type"), std::string::npos) << all;
}

TEST(TemplateBounds, ARefusedFileKeepsTheTemplatesItLoadedForOthers) {
    test::ContentDir dir;
    WriteProject(dir);
    dir.Write("assets/Good.json", R"({"template": {"name": "Good", "children": [{"name": "Eye"}]}})");
    dir.Write("assets/Broken.json",
              R"({"template": {"name": "Broken", "children": [{"instance": "Good"}, {"nokey": 1}]}})");
    test::TestWorld tw(dir.Config());
    ASSERT_TRUE(tw.world.assets().Open());
    EXPECT_EQ(tw.world.assets().Template("Broken"), nullptr);
    GameObject* copy = tw.world.assets().InstantiateTemplate("Good");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->transform().Find("Eye"), nullptr);
}

TEST(TemplateBounds, AnEmptyTemplateIsRefused) {
    test::ContentDir dir;
    WriteProject(dir);
    dir.Write("assets/Levels/Lv1.json", R"({"template": {}})");
    test::TestWorld tw(dir.Config());
    const std::string all = Joined(tw.world.assets().CheckAll());
    EXPECT_NE(all.find("Lv1.json"), std::string::npos) << all;
}

TEST(PathCheck, APathWithNoLengthIsRefusedByTheCheckAndWhenBuilt) {
    struct Case {
        const char* name;
        const char* points;
        const char* mentions;
    };
    const Case cases[] = {
        {"no points", "[]", "two points or more"},
        {"one point", "[[0, 0, 0]]", "two points or more"},
        {"all in one place", "[[1, 0, 5], [1, 0, 5], [1, 0, 5]]", "all lie in one place"},
        {"far apart", "[[0, 0, 0], [0, 0, 1e30]]", "within 1000000 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ContentDir dir;
        WriteProject(dir);
        dir.Write("assets/Course.json", std::string(R"({"template": {"name": "Course", "components": [)") +
                                            R"({"type": "SplinePath", "points": )" + c.points + "}]}}");
        test::TestWorld tw(dir.Config());
        const std::string all = Joined(tw.world.assets().CheckAll());
        EXPECT_NE(all.find(c.mentions), std::string::npos) << all;
        std::string error;
        EXPECT_EQ(tw.world.assets().Template("Course", &error), nullptr);
    }
}

}  // namespace
