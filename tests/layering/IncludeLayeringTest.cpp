// The layers, checked on the sources rather than trusted: the engine knows nothing of the game or
// the executable; the headless engine core and the game reach no device library (window, drawing,
// sound, physics back end), neither directly nor through a header that brings one in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/prefs/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Headers of the libraries behind the device modules.
bool DeviceHeader(const std::string& include) {
    // Matched only at the start of the include and with case respected, so "bt" covers
    // btBulletDynamicsCommon.h and "SDL" covers both SDL.h and SDL2/SDL.h.
    static const char* const kPrefixes[] = {"SDL",   "GL/", "GLES",   "epoxy/",      "AL/",    "al.h",
                                            "alc.h", "bt",  "Bullet", "LinearMath/", "zlib.h", "ft2build.h"};
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                       [&](const char* p) { return include.rfind(p, 0) == 0; });
}

// Engine modules that sit on a device library; every other engine folder is the headless core.
const std::vector<std::string> kDeviceModules = {"engine/window", "engine/audio_out", "engine/physics",
                                                 "engine/ragdoll"};
// Device modules the game may not use: it runs with no window and no sound device.
const std::vector<std::string> kOutputModules = {"engine/window", "engine/audio_out"};

bool Under(const std::string& path, const std::string& folder) {
    // The added slash makes the match end at a folder boundary: engine/audio_out/AlDevice.h is not
    // under engine/audio, though the text begins the same.
    return path.rfind(folder + "/", 0) == 0;
}

// "engine/scene/Transform.h" -> "engine/scene"; "game/level/X.h" -> "game"; "app/X.cpp" -> "app".
std::string ModuleOf(const std::string& path) {
    if (!Under(path, "engine")) return path.substr(0, path.find('/'));
    // The search starts at 7, just past "engine/". In engine/physics/Body.h it finds the slash at
    // 14 and gives engine/physics; a file lying directly in engine gives "engine".
    const size_t second = path.find('/', 7);
    return second == std::string::npos ? "engine" : path.substr(0, second);
}

bool InAny(const std::string& path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return Under(path, f); });
}

// Every fault of the sources under root, one line each.
std::vector<std::string> LayeringFaults(const fs::path& root) {
    std::map<std::string, std::vector<std::string>> includes;  // source -> what it includes
    // Blanks are allowed before and after the hash, and both quote styles are taken. Since only
    // blanks may come before the hash, an include commented out with slashes is not counted.
    const std::regex directive(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    for (const char* top : {"engine", "game", "app"}) {
        // A missing folder is skipped, which lets the planted trees leave out the ones they do not
        // need.
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // The key is relative to the root with forward slashes, the same spelling the sources
            // use in their includes, so an include can be looked up directly among the files found
            // to carry a device header.
            auto& list = includes[fs::relative(entry.path(), root).generic_string()];
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, directive)) list.push_back(m[1]);
        }
    }
    // A header that includes a device header, itself or through another of ours, brings it along.
    std::set<std::string> carriesDevice;
    // Passes repeat until one adds nothing, because a file may be visited before the header it
    // includes has been marked. Body.cpp sorts before Bridge.h, so the first pass marks only
    // Bridge.h and the second marks Body.cpp. The set only grows, so include cycles cannot keep
    // the loop going.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [file, list] : includes)
            if (!carriesDevice.count(file) &&
                std::any_of(list.begin(), list.end(),
                            [&](const std::string& i) { return DeviceHeader(i) || carriesDevice.count(i); }))
                grew = carriesDevice.insert(file).second;
    }

    std::vector<std::string> faults;
    for (const auto& [file, list] : includes) {
        const bool engine = Under(file, "engine");
        // A device module is engine but not core, so it may include device headers and is held
        // only to the rule against game and app. Files under app are neither, and no rule applies
        // to them.
        const bool core = engine && !InAny(file, kDeviceModules);
        const bool game = Under(file, "game");
        for (const std::string& inc : list) {
            auto fault = [&](const std::string& why) {
                faults.push_back(file + " includes " + inc + ": " + why);
            };
            // Within one module the carrying header is not reported again for each file that
            // includes it. All of game is a single module here, while each engine folder is its
            // own.
            const bool foreign = ModuleOf(inc) != ModuleOf(file);
            // The chain gives at most one fault per include, and the first rule that fits wins.
            // The last branch is left for headers that look allowed by their folder, such as
            // engine/physics/Bridge.h included from game.
            if (engine && (Under(inc, "game") || Under(inc, "app")))
                fault("the engine knows nothing of the game or the executable");
            else if ((core || game) && DeviceHeader(inc))
                fault("a device library, for the device modules alone");
            else if (core && InAny(inc, kDeviceModules))
                fault("a device module, out of the headless engine core's reach");
            else if (game && InAny(inc, kOutputModules))
                fault("a window or sound-output module, which the game never touches");
            else if ((core || game) && foreign && carriesDevice.count(inc))
                fault("it brings a device library along");
        }
    }
    return faults;
}

TEST(IncludeLayering, TheSourcesKeepTheirLayers) {
    const fs::path root = fs::path(ZUVO_TEST_CONTENT).parent_path();
    // Missing folders are skipped in the scan, so without this check a wrong root would pass with
    // nothing examined.
    ASSERT_TRUE(fs::is_directory(root / "engine")) << root;
    std::string all;
    for (const auto& f : LayeringFaults(root)) all += "\n  " + f;
    EXPECT_TRUE(all.empty()) << "layering faults:" << all;
}

// Each rule, caught on a small planted tree.
struct Planted {
    const char* name;
    const char* file;
    const char* text;
    const char* fault;  // empty when the include is allowed
};

// GoogleTest finds this by the argument's type and prints the case's name with it instead of the
// raw bytes of the struct.
void PrintTo(const Planted& p, std::ostream* os) {
    *os << p.name;
}

class PlantedInclude : public testing::TestWithParam<Planted> {};

TEST_P(PlantedInclude, IsCaughtOrAllowed) {
    const Planted& p = GetParam();
    const test::TempDir dir;
    fs::create_directories(dir.Path("engine/physics"));
    fs::create_directories(dir.Path("engine/scene"));
    fs::create_directories(dir.Path("game/level"));
    // Bullet inside a physics header is allowed, so this starting tree has no faults of its own
    // and whatever is reported comes from the planted file.
    dir.Write("engine/physics/Bridge.h", "#include <btBulletDynamicsCommon.h>\n");
    dir.Write("engine/physics/Body.h", "#pragma once\n");
    dir.Write("engine/physics/Body.cpp", "#include \"engine/physics/Bridge.h\"\n");
    // The planted file may belong in a folder not made above, such as app or engine/ui.
    fs::create_directories(fs::path(dir.Path(p.file)).parent_path());
    dir.Write(p.file, p.text);
    const auto faults = LayeringFaults(dir.Path());
    if (*p.fault == 0) {
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
        // Exactly one fault is required, so an include that breaks several rules must still be
        // reported once. It also guards the index below.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(p.fault), std::string::npos) << faults[0];
    }
}

// The scan reads text and never opens an included path, so headers named here need not exist in
// the tree. The two physics cases for game differ only in what the header brings: Body.h is
// allowed, Bridge.h carries Bullet.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlantedInclude,
    testing::Values(
        Planted{"EngineIncludesGame", "engine/scene/Tree.cpp", "#include \"game/level/GameManager.h\"\n",
                "engine knows nothing"},
        Planted{"EngineIncludesApp", "engine/window/Shell.cpp", "  #  include \"app/AppOptions.h\"\n",
                "engine knows nothing"},
        Planted{"CoreIncludesSdl", "engine/scene/Tree.h", "#include <SDL.h>\n", "device library"},
        Planted{"CoreIncludesGl", "engine/render/Material.cpp", "#include <epoxy/gl.h>\n", "device library"},
        Planted{"CoreIncludesOpenAl", "engine/audio/Mixer.cpp", "#include <AL/al.h>\n", "device library"},
        Planted{"CoreIncludesAPhysicsHeader", "engine/scene/Tree.cpp", "#include \"engine/physics/Body.h\"\n",
                "headless engine core"},
        Planted{"CoreIncludesTheWindow", "engine/ui/Canvas.cpp", "#include \"engine/window/Display.h\"\n",
                "headless engine core"},
        Planted{"GameIncludesBullet", "game/level/Stage.cpp", "#include <btBulletDynamicsCommon.h>\n",
                "device library"},
        Planted{"GameIncludesTheSoundOutput", "game/audio/Music.cpp",
                "#include \"engine/audio_out/AlDevice.h\"\n", "sound-output"},
        Planted{"GameIncludesAHeaderThatBringsBullet", "game/level/Stage.cpp",
                "#include \"engine/physics/Bridge.h\"\n", "brings a device library"},
        Planted{"GameUsesPhysics", "game/level/Stage.cpp", "#include \"engine/physics/Body.h\"\n", ""},
        Planted{"WindowUsesSdl", "engine/window/Display.cpp", "#include <SDL.h>\n", ""},
        Planted{"AppUsesSdl", "app/WindowRun.cpp", "#include <SDL.h>\n#include \"game/level/X.h\"\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
