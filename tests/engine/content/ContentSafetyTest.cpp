// The content check and the game read content the same way: what the check accepts the game
// loads, and a file the game would refuse (or could not survive) is a content error.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/ContentDir.h"

namespace {

namespace fs = std::filesystem;

// Puts each error on its own line, so a test can search them all at once and print the full list
// when it fails.
std::string AllErrors(const std::vector<engine::ContentError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
}

// Starts from a folder that is valid as it stands, one project with one scene. Each test adds or
// overwrites files, so an error it finds comes from its own change.
class ContentSafety : public testing::Test {
protected:
    ContentSafety() {
        content.Write("project.json", R"({"scenes": ["Main"]})");
        content.Write("scenes/Main.json", R"({"roots": [{"name": "A"}]})");
    }
    std::vector<engine::ContentError> Check() {
        // A new World for each call reads the project as the test has left it by then.
        engine::World world(content.Config());
        return world.assets().CheckAll();
    }
    bool GameLoads(const std::string& scene) {
        engine::World world(content.Config());
        // The scene is tried only if the project opens, so false can mean that either step failed.
        return world.assets().Open() && world.LoadSceneNow(scene);
    }
    fs::path Root() const { return content.Root(); }

    test::ContentDir content;
    // A second folder beside the content, used as the target of links that lead out of it.
    test::TempDir outside;
};

TEST_F(ContentSafety, LinkLoopsAreErrorsNotAborts) {
    fs::create_directories(Root() / "assets");
    // The first link points to itself and cannot be resolved. The second points to its own folder,
    // so following it would give assets/again/again without end. The check has to return in spite
    // of both.
    fs::create_symlink("self.json", Root() / "assets/self.json");
    fs::create_symlink(".", Root() / "assets/again");
    const auto errors = Check();
    EXPECT_NE(AllErrors(errors).find("assets/self.json"), std::string::npos) << AllErrors(errors);
}

TEST_F(ContentSafety, ALinkLeavingTheFolderIsRefusedByTheCheckAndTheGameAlikeAndNeverRead) {
    // Deliberately not JSON: if the file were parsed, the error could quote its text. The search
    // for SECRET below would then find it.
    outside.Write("secret.json", "SECRET {not json");
    outside.Write("Other.json", R"({"roots": []})");
    fs::create_directories(Root() / "assets");
    fs::create_symlink(outside.Path("secret.json"), Root() / "assets" / "Leak.json");
    content.Write("project.json", R"({"scenes": ["Main", "Other"]})");
    fs::create_symlink(outside.Path("Other.json"), Root() / "scenes/Other.json");

    const std::string all = AllErrors(Check());
    EXPECT_NE(all.find("assets/Leak.json: asset path \"Leak\" leads out of the content folder"), std::string::npos) << all;
    EXPECT_NE(all.find("scenes/Other.json"), std::string::npos) << all;
    EXPECT_EQ(all.find("SECRET"), std::string::npos) << all;
    // The location of the link's target must not appear in the messages either.
    EXPECT_EQ(all.find(outside.Path()), std::string::npos) << all;
    // A refused scene does not block the others listed in the project.
    EXPECT_TRUE(GameLoads("Main"));
    EXPECT_FALSE(GameLoads("Other"));
}

// Folders found plain are not looked at again; a linked folder beside them still is refused,
// before and after its plain neighbours were read.
TEST_F(ContentSafety, AFolderLinkLeavingTheFolderIsRefusedBesidePlainFolders) {
    const std::string object = R"({"template": {"name": "T"}})";
    content.Write("assets/Plain/A.json", object);
    content.Write("assets/Plain/B.json", object);
    outside.Write("Secret.json", object);
    fs::create_symlink(outside.Path(), Root() / "assets/Out");
    // The same World serves all the lookups below, so what it learns about folders while reading
    // the plain files is still in effect at the last one.
    engine::World world(content.Config());
    ASSERT_TRUE(world.assets().Open());
    std::string error;
    EXPECT_FALSE(world.assets().Template("Out/Secret", &error));
    EXPECT_NE(error.find("leads out of the content folder"), std::string::npos) << error;
    EXPECT_TRUE(world.assets().Template("Plain/A", &error)) << error;
    EXPECT_TRUE(world.assets().Template("Plain/B", &error)) << error;
    // Emptied so that the final check cannot pass on the text left by the first refusal.
    error.clear();
    EXPECT_FALSE(world.assets().Template("Out/Secret", &error));
    EXPECT_NE(error.find("leads out of the content folder"), std::string::npos) << error;
}

TEST_F(ContentSafety, FilesThatWouldCrashTheReaderAreContentErrors) {
    struct Case {
        const char* name;
        std::string scene;
        const char* expect;
    };
    // A double ends near 1.8e308, so 1e400 does not fit. The other case nests 100000 arrays,
    // enough to exhaust the stack of a reader that calls itself for each level.
    const Case cases[] = {
        {"number beyond double",
         R"({"roots": [{"name": "L", "components": [{"type": "Light", "intensity": 1e400}]}]})", "out of range"},
        {"deep nesting", "{\"roots\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content.Write("scenes/Main.json", c.scene);
        const std::string all = AllErrors(Check());
        EXPECT_NE(all.find("scenes/Main.json"), std::string::npos) << all;
        // The file name must appear once, not be put in front of a message that already has it.
        EXPECT_EQ(all.find("scenes/Main.json: scenes/Main.json"), std::string::npos) << all;
        EXPECT_NE(all.find(c.expect), std::string::npos) << all;
        EXPECT_FALSE(GameLoads("Main"));
    }
}

TEST_F(ContentSafety, ALevelOrderEntryWithoutItsLevelAssetIsAnError) {
    // Only level 1 has its asset. Entry 0 of the order is therefore good, while entry 1 holds 7
    // and asks for Levels/Lv7. The message gives the zero-based index together with the value.
    content.Write("assets/Levels/Lv1.json", R"({"template": {"name": "Lv1"}})");
    content.Write("assets/Config/GameConfig.json", R"({"record": "GameConfig", "fields": {"levelOrder": [1, 7]}})");
    const std::string all = AllErrors(Check());
    EXPECT_NE(all.find("assets/Config/GameConfig.json: levelOrder[1] = 7: no assets file for \"Levels/Lv7\""),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("levelOrder[0]"), std::string::npos) << all;
}

}  // namespace
