/*
 * Builds objects from JSON, both inline snippets and small content folders written to disk, and
 * checks the resulting fields, references and error texts. A test enum, record and component are
 * registered with the reflection macros, and loader, cloner and content check are then exercised
 * through those registered fields. Inline snippets go through TestWorld::Build, while folder tests
 * write their files first, create a TestWorld on that folder, and then open it or run CheckAll.
 * Layer names and parsed files are held outside a single World, so they can outlast one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Layers.h"
#include "tests/support/ContentDir.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

enum class Mood { Calm, Angry };
// The texts are what content writes for each value, listed in the order of the enumerators. Any
// other text is an error that names the enum.
ZUVO_ENUM(Mood, "Calm", "Angry");

// Serves in two ways: as a record file shared through a pointer, and as a nested value written
// inline in a component.
struct Settings {
    int lives = 3;
    std::string title;
    std::vector<int> order;
};
// The registered names are the JSON keys. A key left out keeps its initialiser, so a record
// without "lives" has 3.
ZUVO_RECORD(Settings) {
    t.Field("lives", &Settings::lives);
    t.Field("title", &Settings::title);
    t.Field("order", &Settings::order);
}

// Has a field for each kind of value the loader and the cloner are tested with: number, enum,
// colour, list, object and component references, template, shared record and nested record.
class Critter : public Component {
public:
    float speed = 1;
    Mood mood = Mood::Calm;
    Color tint;
    std::vector<Vec3> path;
    Ref<GameObject> home;
    Ref<Critter> friendly;
    // Written as {"template": ...} in content, but an ordinary object reference in code, so it can
    // also point at an object in the scene.
    Ref<GameObject> spawn;
    std::shared_ptr<Settings> settings;
    Settings local;
    // Not registered below, so content cannot set it. It counts how often the component was
    // brought to life.
    int created = 0;
    void Created() override { ++created; }
};
ZUVO_COMPONENT(Critter, Component) {
    t.Field("speed", &Critter::speed);
    t.Field("mood", &Critter::mood);
    t.Field("tint", &Critter::tint);
    t.Field("path", &Critter::path);
    t.Field("home", &Critter::home);
    t.Field("friendly", &Critter::friendly);
    t.Field("spawn", &Critter::spawn);
    t.Field("settings", &Critter::settings);
    t.Field("local", &Critter::local);
}


using test::ContentDir;

TEST(ContentLoader, BuildsObjectsFieldsAndForwardReferences) {
    test::TestWorld tw;
    // A comes before B in the list, so "B/Nest" does not exist yet when A is read; references can
    // be settled only once the whole list is built. "home" spells its reference as an object and
    // "friendly" as a plain text, and both forms are accepted.
    auto roots = tw.Build(R"([
      { "name": "A", "tag": "Player", "layer": 4, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
        "components": [ { "type": "Critter", "speed": 2.5, "mood": "Angry", "tint": "#ff000080",
                          "path": [[0,0,0],[1,0,0]], "home": {"ref": "B/Nest"}, "friendly": "B/Nest",
                          "local": {"lives": 5, "order": [3, 1]} } ] },
      { "name": "B", "active": false, "children": [ { "name": "Nest", "components": [ {"type": "Critter"} ] } ] }
    ])");
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().ToString();
    ASSERT_EQ(roots.size(), 2u);
    auto* c = roots[0]->GetComponent<Critter>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->speed, 2.5f);
    EXPECT_EQ(c->mood, Mood::Angry);
    // The last two digits of the colour text are alpha: hex 80 is 128 of 255.
    EXPECT_NEAR(c->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(c->path.size(), 2u);
    // The path is found although B is inactive.
    GameObject* nest = tw.world.Find("B/Nest");
    EXPECT_EQ(c->home.Get(), nest);
    // The content names only an object; for a component reference the loader picks the component
    // of the field's type on it.
    EXPECT_EQ(c->friendly.Get(), nest->GetComponent<Critter>());
    EXPECT_EQ(c->local.lives, 5);
    EXPECT_EQ(c->local.order, (std::vector<int>{3, 1}));
    EXPECT_EQ(roots[0]->Tag(), "Player");
    EXPECT_EQ(roots[0]->Layer(), 4);
    EXPECT_EQ(c->created, 1);  // created once, after its fields were set
    EXPECT_EQ(nest->GetComponent<Critter>()->created, 0);  // under an inactive root
}

TEST(ContentLoader, ErrorsNameFileObjectAndFieldAndRefuseTheLoad) {
    // Component errors name the field as Type.field, while errors in the object's own keys give
    // the bare key or its path, such as transform.position.
    struct Case {
        const char* json;
        const char* objectPath;
        const char* field;
        const char* messagePart;
    };
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Nope"}]})", "A", "Nope", "unknown component type"},
        {R"({"name": "A", "components": [{"type": "Critter", "sped": 1}]})", "A", "Critter.sped", "unknown field"},
        {R"({"name": "A", "components": [{"type": "Critter", "speed": "fast"}]})", "A", "Critter.speed", "expected a number"},
        {R"({"name": "A", "components": [{"type": "Critter", "mood": "Happy"}]})", "A", "Critter.mood", "not a value of Mood"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Critter", "home": {"ref": "A/C"}}]}]})",
         "A/B", "Critter.home", "no object \"A/C\""},
        {R"({"name": "A", "layer": "NoSuchLayer"})", "A", "layer", "unknown layer"},
        {R"({"name": "A", "transform": {"position": [1, 2]}})", "A", "transform.position", "[x, y, z]"},
        {R"({"name": "A", "colour": 1})", "A", "colour", "unknown object key"},
    };
    // Every case gets a new world, so objects or errors from one cannot be counted in the next.
    for (const Case& c : cases) {
        test::TestWorld tw;
        auto roots = tw.Build(c.json);
        EXPECT_TRUE(roots.empty()) << c.json;
        EXPECT_TRUE(tw.world.ActiveScene().Roots().empty());
        // The missing reference can be noticed only after its objects were built, so those must be
        // removed again from the staging scene as well.
        EXPECT_TRUE(tw.world.StagingScene().Roots().empty()) << "a refused file leaves nothing behind";
        // Exactly one error also means that a mistake is not reported a second time by a later
        // stage. The checks below read the first entry, so a wrong count has to stop here.
        ASSERT_EQ(tw.errors.size(), 1u) << c.json;
        EXPECT_EQ(tw.errors[0].file, "snippet.json");
        EXPECT_EQ(tw.errors[0].objectPath, c.objectPath);
        EXPECT_EQ(tw.errors[0].field, c.field);
        EXPECT_NE(tw.errors[0].message.find(c.messagePart), std::string::npos) << tw.errors[0].message;
    }
}

TEST(Assets, TemplatesRecordsScenesAndInstances) {
    ContentDir dir;
    // Gives layer 8 a name, which the template below uses in place of the number.
    dir.Write("project.json", R"({"scenes": ["Main", "Other"], "layers": {"8": "Breakable"}})");
    dir.Write("assets/Config/Settings.json", R"({"record": "Settings", "fields": {"lives": 9, "title": "x"}})");
    dir.Write("assets/Critters/Base.json", R"({"template": {"name": "Base", "layer": "Breakable",
        "components": [{"type": "Critter", "speed": 4, "settings": {"asset": "Config/Settings"}}],
        "children": [{"name": "Eye"}]}})");
    // The instance takes the template's speed of 4 and replaces it by 6 through "set", matched by
    // component type. What "set" does not mention, such as the settings record, comes from the
    // template.
    dir.Write("scenes/Main.json", R"({"roots": [
        {"instance": "Critters/Base", "name": "First", "set": {"Critter": {"speed": 6}}},
        {"name": "Spawner", "components": [{"type": "Critter", "spawn": {"template": "Critters/Base"}}]}]})");
    dir.Write("scenes/Other.json", R"({"roots": []})");

    test::TestWorld tw(dir.Config());
    // Opening reads project.json, with its scenes and layer names, so it comes before the scene is
    // loaded.
    ASSERT_TRUE(tw.world.assets().Open());
    ASSERT_TRUE(tw.world.LoadSceneNow("Main"));
    GameObject* first = tw.world.Find("First");
    ASSERT_NE(first, nullptr);
    auto* c = first->GetComponent<Critter>();
    EXPECT_FLOAT_EQ(c->speed, 6);
    ASSERT_NE(c->settings, nullptr);
    EXPECT_EQ(c->settings->lives, 9);
    EXPECT_EQ(first->Layer(), 8);
    EXPECT_NE(first->transform().Find("Eye"), nullptr);

    // The template itself never goes live; copies of it do.
    auto* spawner = tw.world.Find("Spawner")->GetComponent<Critter>();
    // A template reference leads to the template's own object rather than to a copy. That object's
    // components are therefore not created, as checked below.
    GameObject* templ = spawner->spawn.Get();
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->GetComponent<Critter>()->created, 0);
    GameObject* copy = tw.world.assets().InstantiateTemplate("Critters/Base");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Critter>()->created, 1);
    // Compares pointers, not contents: a change to a shared record would be seen by every object
    // that uses it.
    EXPECT_EQ(copy->GetComponent<Critter>()->settings, c->settings) << "records are shared, loaded once";
    EXPECT_TRUE(tw.world.assets().CheckAll().empty());
    // Layer names are static, so without this "Breakable" would still be known to tests that run
    // later in the same process.
    Layers::ResetToDefaults();
}

// A copy carries every registered field; references into the copied tree go to the copies
// (to the very component, even beside another of its type), references out of it stay put.
TEST(Cloner, CopiesFieldsAndMapsReferencesIntoTheCopy) {
    World world;
    GameObject& outside = world.CreateObject("Outside");
    GameObject& root = world.CreateObject("Root");
    GameObject& child = world.CreateObject("Child", &root);
    auto& first = root.AddComponent<Critter>();
    // A second component of the same type on one object: a reference mapped by object and type
    // alone would end at the first one.
    auto& second = root.AddComponent<Critter>();
    auto& inChild = child.AddComponent<Critter>();
    first.speed = 7;
    first.mood = Mood::Angry;
    first.path = {{1, 2, 3}, {4, 5, 6}};
    first.local.lives = 5;
    first.local.order = {3, 1};
    first.settings = std::make_shared<Settings>();
    first.home = &child;
    first.spawn = &outside;
    // From here the friendly references form a ring: first to second, second to the child's, and
    // that one back to first. Copying in any single pass meets a target that is not copied yet, so
    // the mapping needs all copies to exist.
    first.friendly = &second;
    second.friendly = &inChild;
    inChild.friendly = &first;
    inChild.home = &outside;

    GameObject& copy = world.Instantiate(root);
    // The components are expected in the order they were added, so index 0 is the copy of first
    // and index 1 the copy of second.
    auto copies = copy.GetComponents<Critter>();
    ASSERT_EQ(copies.size(), 2u);
    Transform* childTransform = copy.transform().Find("Child");
    // Find may return null, so the object is taken only from a valid transform; the assertion
    // after it stops the test otherwise.
    GameObject* copiedChild = childTransform ? &childTransform->gameObject() : nullptr;
    ASSERT_NE(copiedChild, nullptr);
    auto* copiedInChild = copiedChild->GetComponent<Critter>();

    EXPECT_FLOAT_EQ(copies[0]->speed, 7);
    EXPECT_EQ(copies[0]->mood, Mood::Angry);
    EXPECT_EQ(copies[0]->path, first.path);
    EXPECT_EQ(copies[0]->local.lives, 5);
    EXPECT_EQ(copies[0]->local.order, first.local.order);
    EXPECT_EQ(copies[0]->settings, first.settings) << "assets are shared";
    EXPECT_EQ(copies[0]->home.Get(), copiedChild);
    EXPECT_EQ(copies[0]->spawn.Get(), &outside);
    EXPECT_EQ(copies[0]->friendly.Get(), copies[1]);
    EXPECT_EQ(copies[1]->friendly.Get(), copiedInChild);
    EXPECT_EQ(copiedInChild->friendly.Get(), copies[0]);
    EXPECT_EQ(copiedInChild->home.Get(), &outside);
    // The original is untouched.
    EXPECT_EQ(first.friendly.Get(), &second);
    EXPECT_EQ(first.home.Get(), &child);
}

// Content files are parsed once per process, and again only when the file changed.
TEST(Assets, AParsedFileIsSharedUntilItChanges) {
    ContentDir dir;
    dir.Write("assets/A.json", R"({"record": "Settings", "fields": {"lives": 1}})");
    const auto file = std::filesystem::path(dir.Config().contentRoot) / "assets/A.json";
    std::string error;
    const auto first = Assets::ParsedJsonFile(file, &error);
    ASSERT_NE(first, nullptr) << error;
    // The same pointer shows that the file was not parsed again; equal contents would not prove
    // it.
    EXPECT_EQ(Assets::ParsedJsonFile(file, &error), first);

    // Same size, other content: the new modification time gives it away.
    const auto before = std::filesystem::last_write_time(file);
    dir.Write("assets/A.json", R"({"record": "Settings", "fields": {"lives": 2}})");
    // Both writes may fall within one tick of the file system's clock. Moving the time a second
    // past the old one makes the difference certain.
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
    const auto second = Assets::ParsedJsonFile(file, &error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ((*second)["fields"]["lives"], 2);

    // Two digits in place of one change the file's length, so here no time has to be set by hand.
    dir.Write("assets/A.json", R"({"record": "Settings", "fields": {"lives": 33}})");
    EXPECT_EQ((*Assets::ParsedJsonFile(file, &error))["fields"]["lives"], 33);
}

TEST(Assets, PathsOutsideTheRootAreRefused) {
    ContentDir dir;
    dir.Write("project.json", R"({"scenes": ["Main"]})");
    dir.Write("scenes/Main.json", R"({"roots": []})");
    test::TestWorld tw(dir.Config());
    ASSERT_TRUE(tw.world.assets().Open());
    // Covers climbing out at the start, an absolute path, climbing out after a valid folder, and a
    // backslash. In "Levels/../../x" the first step up only cancels Levels; the second one leaves
    // the root.
    for (const char* path : {"../secret", "/etc/passwd", "Levels/../../x", "", "a\\b"}) {
        std::string error;
        EXPECT_EQ(tw.world.assets().Template(path, &error), nullptr) << path;
        // A refusal always has to come with a reason, since a null result alone does not tell a
        // bad path from a missing file.
        EXPECT_FALSE(error.empty()) << path;
    }
    std::string error;
    EXPECT_EQ(tw.world.assets().Template("Missing", &error), nullptr);
    // The message gives the path as it would be on disk, with the folder and extension that the
    // caller leaves out.
    EXPECT_NE(error.find("assets/Missing.json"), std::string::npos) << error;
}

TEST(Assets, CheckAllListsEveryBrokenFile) {
    ContentDir dir;
    dir.Write("project.json", R"({"scenes": ["Main", "Gone"]})");
    dir.Write("scenes/Main.json", "{\"roots\": [ {\"name\": \"A\",\n \"components\": [ } ] }");
    dir.Write("assets/Bad.json", R"({"template": {"name": "B", "components": [{"type": "Missing"}]}})");
    dir.Write("assets/BadRecord.json", R"({"record": "Settings", "fields": {"lives": "many"}})");
    test::TestWorld tw(dir.Config());
    const auto errors = tw.world.assets().CheckAll();
    // One error for each broken file, the missing scene included: the check goes on after a
    // failure and reports nothing twice.
    ASSERT_EQ(errors.size(), 4u);
    // The texts are joined because only their presence matters here, not their order.
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    EXPECT_NE(all.find("no file scenes/Gone.json"), std::string::npos) << all;
    EXPECT_NE(all.find("scenes/Main.json: malformed JSON at line 2"), std::string::npos) << all;
    EXPECT_NE(all.find("assets/Bad.json: B [Missing]: unknown component type"), std::string::npos) << all;
    EXPECT_NE(all.find("Settings: field \"lives\""), std::string::npos) << all;
}

}  // namespace

namespace {

// A tag is compared as a plain text, so the project lists the tags its content may use.
TEST(Assets, AnUndeclaredTagIsNamedWithItsFileAndObject) {
    ContentDir dir;
    // The comparison is exact, case included: with "ST" and "Player" declared, "St" and "player"
    // are errors.
    dir.Write("project.json", R"({"scenes": ["Main"], "tags": ["Player", "ST"]})");
    // "Untagged" needs no declaration, and an object without a tag is fine too.
    dir.Write("scenes/Main.json", R"({"roots": [{"name": "Runner", "tag": "Player"}, {"name": "Plain"},
        {"name": "Course", "children": [{"name": "Gate", "tag": "Untagged"}, {"name": "Stage", "tag": "St"}]}]})");
    // Tags also occur in component fields. TriggerRelay.tag is held to the same list, and its
    // error names the component and field in place of the object's tag key.
    dir.Write("assets/Pickup.json", R"({"template": {"name": "Coin", "tag": "Coin", "children": [
        {"name": "Sensor", "components": [{"type": "TriggerRelay", "tag": "Player"}]},
        {"name": "AnyBody", "components": [{"type": "TriggerRelay", "tag": ""}]},
        {"name": "Magnet", "components": [{"type": "TriggerRelay", "tag": "player"}]}]}})");
    test::TestWorld tw(dir.Config());
    const auto errors = tw.world.assets().CheckAll();
    std::vector<std::string> found;
    for (const auto& e : errors) found.push_back(e.ToString());
    // Here the order counts as well: scenes come before assets, and an object's own error before
    // those of its children.
    EXPECT_EQ(
        found,
        (std::vector<std::string>{
            R"(scenes/Main.json: Course/Stage [tag]: tag "St" is not declared in the "tags" of project.json)",
            R"(assets/Pickup.json: Coin [tag]: tag "Coin" is not declared in the "tags" of project.json)",
            R"(assets/Pickup.json: Coin/Magnet [TriggerRelay.tag]: tag "player" is not declared in the "tags" of project.json)"}));
}

TEST(Assets, TagsMustBeAListOfTexts) {
    // One value is not a list at all, the other is a list with a number among the texts. Each is
    // spliced into an otherwise valid project.
    for (const char* tags : {R"("Player")", R"(["Player", 3])"}) {
        ContentDir dir;
        dir.Write("project.json", std::string(R"({"scenes": ["Main"], "tags": )") + tags + "}");
        dir.Write("scenes/Main.json", R"({"roots": []})");
        test::TestWorld tw(dir.Config());
        std::vector<engine::ContentError> errors;
        // Opening fails as a whole; the project is not opened with the usable tags alone.
        EXPECT_FALSE(tw.world.assets().Open(&errors)) << tags;
        ASSERT_EQ(errors.size(), 1u) << tags;
        EXPECT_EQ(errors[0].field, "tags");
    }
}

}  // namespace
