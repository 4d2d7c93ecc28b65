#include "tests/fuzz/FuzzTargets.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/content/ContentCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/InputScript.h"
#include "engine/loop/World.h"
#include "engine/mesh/GltfFile.h"
#include "engine/mesh/Skinning.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"
#include "engine/scene/Layers.h"
#include "game/shell/GameDatas.h"
#include "tests/fuzz/FileArchive.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kScratchPrefix = "zuvo-fuzz-";

// A process that crashed (as fuzzing workers do at each finding) left its folder behind.
void RemoveFoldersOfEndedProcesses(const fs::path& base) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kScratchPrefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + kScratchPrefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

// One scratch folder per process, in memory where the system has it.
// Never destroyed, so the clean-up at exit can still use it.
const fs::path& Scratch() {
    static const fs::path* dir = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        RemoveFoldersOfEndedProcesses(base);
        auto* d = new fs::path(base / (std::string(kScratchPrefix) + std::to_string(::getpid())));
        fs::create_directories(*d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Scratch(), ec);
        });
        return d;
    }();
    return *dir;
}

// Each write gets a modification time of its own: parsed files are kept by size and time, and
// two inputs of one size written within a clock tick would otherwise read as the first.
bool WriteFile(const fs::path& file, std::string_view bytes) {
    static long long writes = 0;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    ++writes;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {1'000'000'000 + writes / 1'000'000'000, writes % 1'000'000'000}};
    return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

// A broken invariant names itself before it aborts, so a replayed finding says what broke.
void Require(bool condition, const char* what, int line) {
    if (condition) return;
    std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, line, what);
    std::abort();
}
#define REQUIRE(condition) Require((condition), #condition, __LINE__)

// Each input is parsed from its text; keeping a parsed form of every one would only fill the
// cache folder.
void KeepNoParsedForms() {
    engine::SetContentCacheFolder({});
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
    REQUIRE(store.Save(&error));
    engine::PreferenceStore again(dir.string());
    REQUIRE(!again.LoadProblem());
    REQUIRE(again.GetString("GameDatas") == store.GetString("GameDatas"));
}

void Content(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    KeepNoParsedForms();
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
            WriteFile(
                root / "scenes/Fuzz.json",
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

void ContentFolder(const std::uint8_t* data, std::size_t size) {
    KeepNoParsedForms();
    const fs::path root = Scratch() / "folder";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root, ec);
    const auto files = SplitArchive(std::string_view(reinterpret_cast<const char*>(data), size));
    bool project = false;
    std::vector<std::string> scenes, templates;
    for (const auto& file : files) {
        if (!WriteFile(root / file.path, file.bytes)) continue;
        const fs::path path(file.path);
        const std::string folder = path.parent_path().generic_string();
        if (file.path == "project.json") project = true;
        if (path.extension() != ".json") continue;
        if (folder == "scenes") scenes.push_back(path.stem().string());
        if (folder == "assets" || folder.rfind("assets/", 0) == 0)
            templates.push_back(path.lexically_relative("assets").replace_extension().generic_string());
    }
    if (!project) {
        // The scenes in the order given, or an empty one so the assets are still checked.
        if (scenes.empty()) WriteFile(root / "scenes/Empty.json", R"({"roots": []})");
        engine::Json names = scenes.empty() ? engine::Json::array({"Empty"}) : engine::Json(scenes);
        WriteFile(root / "project.json",
                  engine::Json{{"scenes", names}, {"layers", {{"8", "Breakable"}}}}.dump());
    }

    engine::Layers::ResetToDefaults();
    engine::WorldConfig config;
    config.contentRoot = root.string();
    engine::World world(config);
    const auto problems = world.assets().CheckAll();
    // A fault is reported where it is, not once for every way of reaching it, so there are never
    // more errors than bytes of content.
    REQUIRE(problems.size() <= size);
    const auto names = world.assets().SceneNames();
    if (names.empty()) return;
    // Then a level as the game makes one: its first scene, every template live in it, a few frames.
    std::string error;
    const bool loaded = world.LoadSceneNow(names.front(), &error);
    // What the check passes, the game loads.
    REQUIRE(loaded || !problems.empty());
    if (!loaded) return;
    for (const auto& path : templates)
        if (engine::GameObject* made = world.assets().Template(path)) world.Instantiate(*made);
    for (int frame = 0; frame < 5; ++frame) world.Step(1.0f / 60.0f);
}

void Wav(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = Scratch() / "clip.wav";
    REQUIRE(WriteFile(file, bytes));
    std::string fileError, streamError;
    auto clip = engine::AudioClip::LoadWav(file, &fileError);
    std::istringstream stream(bytes);
    auto kept = engine::AudioClip::ParseWav(stream, "clip", &streamError, true);
    // Reading by file and by stream must agree on every header.
    REQUIRE((clip == nullptr) == (kept == nullptr));
    if (!clip) {
        REQUIRE(!fileError.empty() && !streamError.empty());
        return;
    }
    REQUIRE(clip->format == kept->format && clip->channels == kept->channels &&
            clip->sampleRate == kept->sampleRate && clip->frameCount == kept->frameCount &&
            clip->dataOffset == kept->dataOffset && clip->dataSize == kept->dataSize);
    // The samples are whole frames inside the file, and the length is a real duration.
    REQUIRE(clip->sampleRate > 0);
    REQUIRE(clip->channels == 1 || clip->channels == 2);
    REQUIRE(clip->dataSize == clip->frameCount * static_cast<std::uint64_t>(clip->BytesPerFrame()));
    REQUIRE(clip->dataOffset <= size && clip->dataSize <= size - clip->dataOffset);
    REQUIRE(std::isfinite(clip->length) && clip->length >= 0);
    REQUIRE(clip->LoadSamples(&fileError));
    REQUIRE(*clip->samples == *kept->samples);
    REQUIRE(std::equal(clip->samples->begin(), clip->samples->end(), data + clip->dataOffset));
}

void InputScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::InputScript::Parse(bytes, error);
    if (!script) return;
    const std::string text = script->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    auto again = engine::InputScript::Parse(text, error);
    REQUIRE(again.has_value());
    REQUIRE(again->Events().size() == script->Events().size());
}

void Gltf(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto file = engine::ReadGltf(bytes, "fuzz.glb", nullptr, &error);
    REQUIRE(file != nullptr || !error.empty());
    if (!file) return;
    std::vector<engine::SkinnedVertex> out;
    for (const auto& mesh : file->meshes) {
        REQUIRE(mesh->inverseBindMatrices.size() == mesh->jointNames.size());
        const std::vector<engine::Mat4> palette(mesh->jointNames.size(), engine::Mat4(1));
        for (const auto& p : mesh->primitives) {
            REQUIRE(p.normals.size() == p.positions.size() && p.indices.size() % 3 == 0);
            for (std::uint32_t i : p.indices) REQUIRE(i < p.positions.size());
            engine::SkinPrimitive(p, palette, out);
        }
    }
    for (const auto& clip : file->clips)
        for (const auto& curve : clip->curves) {
            // Every step of a channel's path names an object.
            const std::string& path = curve.path;
            REQUIRE(path.empty() || (path.front() != '/' && path.back() != '/' &&
                                     path.find("//") == std::string::npos));
        }
}

}  // namespace fuzz
