// Content the game cannot go on without ends the run with the problem named, and the checker
// refuses the same content, so the two never disagree about a level that would never end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"

namespace {

using Json = nlohmann::ordered_json;

// Parsing throws on a missing or malformed file, so a case cannot go on with half a tree. The
// ordered JSON type keeps members in file order, so writing the tree back changes nothing but the
// part a case breaks.
Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The stream is a temporary that closes at the end of the statement, so the whole text is in the
// file before any process is started on it.
void WriteJson(const std::filesystem::path& file, const Json& json) {
    std::ofstream(file) << json.dump(1);
}

// The first object of the tree (depth first) with a component of the type, or null.
Json* FindComponent(Json& object, const std::string& type) {
    // An object's own components are tried before its children. The result points into the tree
    // passed in, so a write through it changes what is saved later; adding to or removing from
    // that array may leave it dangling.
    if (object.contains("components"))
        for (auto& c : object["components"])
            if (c.value("type", "") == type) return &c;
    if (object.contains("children"))
        for (auto& child : object["children"])
            if (Json* found = FindComponent(child, type)) return found;
    return nullptr;
}

TEST(ContentFailure, EndsTheRunWithTheProblemNamedAndTheCheckAgrees) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& content)> breakIt;
        const char* mentions;
    };
    const Case cases[] = {
        {"an unknown component in the Level scene",
         [](const std::filesystem::path& content) {
             Json scene = ReadJson(content / "scenes/Level.json");
             scene["roots"].push_back({{"name", "Stray"}, {"components", Json::array({{{"type", "NoSuchPart"}}})}});
             WriteJson(content / "scenes/Level.json", scene);
         },
         "NoSuchPart"},
        {"an empty level order",
         [](const std::filesystem::path& content) {
             Json config = ReadJson(content / "assets/Config/GameConfig.json");
             config["fields"]["levelOrder"] = Json::array();
             WriteJson(content / "assets/Config/GameConfig.json", config);
         },
         "level order"},
        {"an empty level template",
         [](const std::filesystem::path& content) { WriteJson(content / "assets/Levels/Lv1.json", {{"template", Json::object()}}); },
         "Lv1"},
        {"a course whose points all lie in one place",
         [](const std::filesystem::path& content) {
             Json level = ReadJson(content / "assets/Levels/Lv1.json");
             Json* path = FindComponent(level["template"], "SplinePath");
             // ASSERT_NE needs a function that returns void, and it leaves this lambda alone, not
             // the test around it.
             ASSERT_NE(path, nullptr);
             (*path)["points"] = Json::array({{0, 0, 5}, {0, 0, 5}});
             WriteJson(content / "assets/Levels/Lv1.json", level);
         },
         "one place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::filesystem::path content = dir.Path("content");
        // Each case damages a fresh copy, so the shared test content stays as it is and no case
        // sees another's damage.
        std::filesystem::copy(ZUVO_TEST_CONTENT, content, std::filesystem::copy_options::recursive);
        c.breakIt(content);
        const auto run = test::RunZuvo("--headless --content " + content.string() + " --data-dir " + dir.Path("data") +
                                       " --bot win --until level-end");
        // The two ways in use different codes for the same content: 4 from a run that had to stop,
        // 1 from the check. The text must also hold the case's own word, so stopping for some
        // other reason does not pass.
        EXPECT_EQ(run.exitCode, 4) << run.out;
        EXPECT_NE(run.out.find("the game cannot go on"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << run.out;
        const auto check = test::RunZuvo("--check-content --content " + content.string());
        EXPECT_EQ(check.exitCode, 1) << check.out;
    }
}

}  // namespace
