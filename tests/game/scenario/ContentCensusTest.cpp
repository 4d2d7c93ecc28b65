// Every game component earns its place: the content a player passes through (the scenes the game
// goes to, every level of the level order, and every template they and the game's own code make,
// followed from instance to instance) must place each registered game component type at least
// once. Engine types (namespace engine: colliders, renderers, widgets ...) are building blocks
// and are not counted. A type also counts as placed when a type derived from it is.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "game/audio/VoicePool.h"
#include "game/finish/X1X2GameController.h"
#include "game/level/GameManager.h"
#include "game/player/LineWorker.h"
#include "game/shell/SplashManager.h"
#include "game/shell/ZuvoPrefab.h"
#include "tests/support/ShippedLevels.h"

namespace {

using Json = nlohmann::json;

// Game components no level places, each with the reason it has no place in one.
const std::map<std::string, std::string> kNeverPlaced = {
    {"PlayerControllerZuvoDevTarvel", "a developer's test controller, for test scenes only"},
    {"SpawnSideKickSetup", "a settings record with no behaviour of its own"},
    {"NavMashCustomerAI", "a settings record with no behaviour of its own"},
    {"Thrower", "no behaviour of its own"},
    {"PEDestoryTimed", "no behaviour of its own"},
    {"PlayerSetup", "a placement record that no operation reads (each stage carries the same values)"},
    {"CameraSetup", "holds a camera set-up that nothing reads"},
    {"DragController",
     "belongs to levels steered by an on-screen joystick; every level kind here is steered by a swipe or a "
     "drag, and in a runner level it would raise the start flag without setting the runner off"},
    {"MouseDrag",
     "handles objects inside a fixed box at the world origin; its only holder, the runner's list of "
     "them, is read by no operation, and no level kind has an object the player moves by hand"},
};

// Game components the game's code adds to a level's objects itself, so content never names them.
const std::map<std::string, std::string> kAddedByTheGame = {
    {"ZombieTally", "the level's zombie counters, added to the game manager by the first kill"},
    {"SlideTally", "the level's slide counter, added to the game manager by the first slide"},
};

// Not placed yet: each is an open finding, with what placing it needs. This list only shrinks.
const std::map<std::string, std::string> kNotPlacedYet = {};

// The scenes a player passes through: the first scene, every level's scene, and the menu the
// level-end screens lead to. (The project's other scenes are developers' samples.)
const char* const kPlayedScenes[] = {"Splash", "Level", "Menu"};

// Templates the game's code makes by name, and the component whose code makes each: one is met
// in play once its maker is.
struct MadeTemplate {
    const char* path;
    const char* maker;
};
const MadeTemplate kMadeByCode[] = {
    {game::ZuvoPrefab::kTemplatePath, "GameManager"},
    {game::ZuvoPrefab::kTemplatePath, "MenuScreen"},
    {game::GameManager::kPlayerTemplate, "GameManager"},
    {game::GameManager::kConfettiTemplate, "GameManager"},
    {game::GameManager::kZombieBloodTemplate, "GameManager"},
    {game::GameManager::kZombieBlowTemplate, "GameManager"},
    {game::kVoiceTemplate, "MakeNoiseZuvo"},
    {game::SplashManager::kEnvironmentPath, "SplashManager"},
    {game::X1X2GameController::kBloodTemplate, "X1X2GameController"},
    {game::LineWorker::kBloodTemplate, "LineWorker"},
};

std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

// The game's own namespaces; the engine's is "engine", and tests keep theirs anonymous.
bool IsGameType(const engine::TypeInfo& type) {
    const std::string name = Demangled(type.cppType.name());
    for (const char* space : {"game::", "ZuvoInput::", "zipline::"})
        if (name.rfind(space, 0) == 0) return true;
    return false;
}

// Reads content files and notes every component type they place and every template or asset
// they name, reading each file once.
class ContentWalk {
public:
    explicit ContentWalk(std::string root) : root_(std::move(root)) {}

    void Scene(const std::string& name) { File("scenes/" + name + ".json"); }
    // A template or an asset that is a content file (sounds and meshes are not).
    void Asset(const std::string& path, bool mustBeContent = true) {
        const std::string relative = "assets/" + path + ".json";
        if (mustBeContent || std::filesystem::is_regular_file(root_ + "/" + relative)) File(relative);
    }

    // Type name -> the first file that places it.
    const std::map<std::string, std::string>& Placed() const { return placed_; }
    const std::vector<std::string>& Unreadable() const { return unreadable_; }

private:
    void File(const std::string& relative) {
        if (!read_.insert(relative).second) return;
        std::ifstream in(root_ + "/" + relative);
        const Json json = Json::parse(in, nullptr, false);
        if (!in || json.is_discarded()) {
            unreadable_.push_back(relative);
            return;
        }
        Walk(json, relative);
    }

    void Walk(const Json& value, const std::string& file) {
        if (value.is_array()) {
            for (const Json& item : value) Walk(item, file);
            return;
        }
        if (!value.is_object()) return;
        if (const auto components = value.find("components");
            components != value.end() && components->is_array())
            for (const Json& component : *components)
                if (component.is_object() && component.contains("type") && component["type"].is_string())
                    placed_.emplace(component["type"].get<std::string>(), file);
        for (const auto& [key, item] : value.items()) {
            // An instance placed in content, a template a field makes copies of, an asset a field reads.
            if ((key == "instance" || key == "template") && item.is_string())
                Asset(item.get<std::string>());
            else if (key == "asset" && item.is_string())
                Asset(item.get<std::string>(), false);
            else
                Walk(item, file);
        }
    }

    std::string root_;
    std::set<std::string> read_;
    std::map<std::string, std::string> placed_;
    std::vector<std::string> unreadable_;
};

// The shipped content, walked once for all the tests below.
const ContentWalk& ShippedContent() {
    static const ContentWalk walk = [] {
        ContentWalk w(ZUVO_TEST_CONTENT);
        for (const char* scene : kPlayedScenes) w.Scene(scene);
        for (int asset : test::ShippedLevelOrder()) w.Asset("Levels/Lv" + std::to_string(asset));
        // Templates made by code, until no maker newly placed makes another.
        for (size_t before = 0; before != w.Placed().size();) {
            before = w.Placed().size();
            for (const MadeTemplate& made : kMadeByCode)
                if (w.Placed().count(made.maker)) w.Asset(made.path);
        }
        return w;
    }();
    return walk;
}

std::vector<const engine::TypeInfo*> GameComponentTypes() {
    std::vector<const engine::TypeInfo*> types;
    for (const engine::TypeInfo* type : engine::TypeRegistry::Get().All())
        if (type->isComponent && IsGameType(*type)) types.push_back(type);
    return types;
}

// The file that places the type itself, or a type derived from it; empty when none does.
std::string PlacedIn(const engine::TypeInfo& type, const std::map<std::string, std::string>& placed) {
    for (const auto& [name, file] : placed) {
        const engine::TypeInfo* found = engine::TypeRegistry::Get().Find(name);
        if (found && found->IsA(&type)) return file;
    }
    return {};
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += "\n  " + name;
    return text;
}

TEST(ContentCensus, EveryGameComponentIsPlacedByALevel) {
    const ContentWalk& content = ShippedContent();
    ASSERT_TRUE(content.Unreadable().empty())
        << "content named but not readable:" << Listed(content.Unreadable());
    const std::vector<const engine::TypeInfo*> types = GameComponentTypes();
    ASSERT_GT(types.size(), 100u) << "the game's components were not found in the registry";

    std::vector<std::string> missing, pending;
    for (const engine::TypeInfo* type : types) {
        if (!PlacedIn(*type, content.Placed()).empty()) continue;
        if (kNeverPlaced.count(type->name) || kAddedByTheGame.count(type->name)) continue;
        (kNotPlacedYet.count(type->name) ? pending : missing).push_back(type->name);
    }
    EXPECT_TRUE(missing.empty())
        << missing.size() << " of " << types.size()
        << " game component types (engine types not counted) are placed by no level of "
           "the level order:"
        << Listed(missing);
    if (!pending.empty())
        std::printf("[ census ] %zu types are not placed yet:%s\n", pending.size(),
                    Listed(pending).c_str());
}

// An exception that no longer holds hides nothing, but it misleads the next reader.
TEST(ContentCensus, EveryExceptionStillHolds) {
    const ContentWalk& content = ShippedContent();
    std::vector<std::string> stale;
    auto check = [&](const std::string& name, const char* table) {
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(name);
        if (!type || !type->isComponent || !IsGameType(*type))
            stale.push_back(name + " (" + table + "): no such game component");
        else if (const std::string file = PlacedIn(*type, content.Placed()); !file.empty())
            stale.push_back(name + " (" + table + "): placed now, in " + file);
    };
    for (const auto& [name, reason] : kNeverPlaced) check(name, "kNeverPlaced");
    for (const auto& [name, reason] : kAddedByTheGame) check(name, "kAddedByTheGame");
    for (const auto& [name, why] : kNotPlacedYet) check(name, "kNotPlacedYet");
    EXPECT_TRUE(stale.empty()) << "take these off their table:" << Listed(stale);
}

}  // namespace
