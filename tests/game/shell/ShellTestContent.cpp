/*
 * Builds the content folder that the shell tests run on and provides the level and the log search
 * they measure with. The constructor copies the real shell files, then writes a project file, a
 * bare interface and a level whose one object names the probe type registered here. When that
 * level starts, the probe logs its line and uncovers the screen, and LogCount turns those lines
 * into a number of level starts.
 */
#include "tests/game/shell/ShellTestContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Services.h"
#include "game/shell/Black.h"
#include "game/shell/ZuvoPrefab.h"

namespace shelltest {

namespace {

// Stands in for the level start: makes sure the context exists, shows its interface and
// uncovers the screen.
class ShellLevelProbe : public engine::Component {
public:
    void Started() override {
        // Logged before the context is fetched, so a level start is counted even when no context
        // can be made.
        world().services().log().Log(kLevelStartedLine);
        game::ZuvoPrefab* context = game::ZuvoPrefab::FindOrCreate(world());
        if (!context) return;
        if (context->gameUI) context->gameUI->SetActive(true);
        if (context->black) context->black->BlackOut();
    }
};

std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string and no error, so a wrong name in the list
    // below is copied as an empty file.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ZUVO_COMPONENT(ShellLevelProbe, engine::Component) {}

ShellContent::ShellContent() {
    const std::filesystem::path real = ZUVO_TEST_CONTENT;
    for (const char* file :
         {"assets/ZuvoPrefab.json", "assets/SplashEnv.json", "assets/Config/GameConfig.json",
          "assets/Config/GameDatas.json", "assets/Config/DynamicConfig.json",
          "assets/Config/DynamicConfigLocal.json", "assets/Anim/BlackFade.json", "assets/Anim/BlackIn.json",
          "assets/Anim/BlackOut.json", "assets/Anim/BlackSplash.json", "scenes/Splash.json",
          "scenes/Menu.json"})
        dir_.Write(file, ReadFile(real / file));
    dir_.Write("project.json", R"({"scenes": ["Splash", "Level", "Menu"]})");
    dir_.Write("assets/UI/GameUI.json",
               R"({"template": {"name": "GameUI", "components": [{"type": "Canvas"}]}})");
    dir_.Write("scenes/Level.json",
               R"({"roots": [{"name": "Probe", "components": [{"type": "ShellLevelProbe"}]}]})");
}

engine::WorldConfig ShellContent::Config(const std::string& dataDir) const {
    engine::WorldConfig config = dir_.Config();
    config.dataDir = dataDir;
    return config;
}

int LogCount(engine::World& world, const std::string& text) {
    int n = 0;
    // A line counts once however often it contains the text.
    for (const std::string& line : world.services().log().Lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace shelltest
