#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/input/InputScript.h"
#include "engine/loop/World.h"
#include "engine/mesh/GltfFile.h"
#include "engine/mesh/Skinning.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"
#include "game/shell/GameDatas.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// One scratch folder per process, in memory where the system has it.
// Never destroyed, so the clean-up at exit can still use it.
const fs::path& Scratch() {
    static const fs::path* dir = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* d = new fs::path(base / ("zuvo-fuzz-" + std::to_string(::getpid())));
        fs::create_directories(*d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Scratch(), ec);
        });
        return d;
    }();
    return *dir;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

void Store(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path dir = Scratch() / "store";
    fs::remove_all(dir);
    WriteFile(dir / "prefs.json", bytes);
    engine::PreferenceStore store(dir.string());
    game::GameDatas record;
    std::string error;
    engine::FromJsonOverwrite(store.GetString("GameDatas"), record, &error);
    engine::FromJsonOverwrite(bytes, record, &error);
    // Whatever was read must save and load back as the same values.
    store.SetString("GameDatas", engine::ToJson(record));
    Require(store.Save(&error));
    engine::PreferenceStore again(dir.string());
    Require(!again.LoadProblem());
    Require(again.GetString("GameDatas") == store.GetString("GameDatas"));
}

void Content(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path root = Scratch() / "content";
    fs::remove_all(root);
    WriteFile(root / "project.json", R"({"scenes": ["Fuzz"], "layers": {"8": "Breakable"}})");
    switch (data[0] % 3) {
        case 0:
            WriteFile(root / "scenes/Fuzz.json", bytes);
            break;
        case 1:
            WriteFile(root / "assets/Fuzz.json", bytes);
            break;
        default:
            // A record beside a scene that uses it, so references between the two are followed.
            WriteFile(root / "assets/Config/Fuzz.json", bytes);
            WriteFile(root / "scenes/Fuzz.json",
                      R"({"roots": [{"name": "A", "components": [{"type": "StartOperations", "gameConfig": "Config/Fuzz"}]}]})");
            break;
    }
    engine::WorldConfig config;
    config.contentRoot = root.string();
    engine::World world(config);
    world.assets().CheckAll();
    std::string error;
    world.LoadSceneNow("Fuzz", &error);
    world.Step(1.0f / 60.0f);
}

void InputScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::InputScript::Parse(bytes, error);
    if (!script) return;
    const std::string text = script->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    auto again = engine::InputScript::Parse(text, error);
    Require(again.has_value());
    Require(again->Events().size() == script->Events().size());
}

void Gltf(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto file = engine::ReadGltf(bytes, "fuzz.glb", nullptr, &error);
    Require(file != nullptr || !error.empty());
    if (!file) return;
    std::vector<engine::SkinnedVertex> out;
    for (const auto& mesh : file->meshes) {
        Require(mesh->inverseBindMatrices.size() == mesh->jointNames.size());
        const std::vector<engine::Mat4> palette(mesh->jointNames.size(), engine::Mat4(1));
        for (const auto& p : mesh->primitives) {
            Require(p.normals.size() == p.positions.size() && p.indices.size() % 3 == 0);
            for (std::uint32_t i : p.indices) Require(i < p.positions.size());
            engine::SkinPrimitive(p, palette, out);
        }
    }
    for (const auto& clip : file->clips)
        for (const auto& curve : clip->curves) Require(curve.byName && !curve.path.empty());
}

}  // namespace fuzz
