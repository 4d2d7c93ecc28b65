// Meshes from glTF files: reading a character-sized file, skinning one character on the CPU,
// and a frame of N skinned characters drawn offscreen at 1080x1920 on this machine's OpenGL
// (software where there is no GPU), with its triangles and the process's peak memory.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench/BenchSupport.h"
#include "bench/LevelPlace.h"
#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/content/SafeRead.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/mesh/GltfFile.h"
#include "engine/mesh/Skinning.h"
#include "engine/render/Light.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/window/Display.h"
#include "engine/window/GlRenderer.h"
#include "game/bot/Bot.h"
#include "game/level/LevelSelection.h"

using namespace engine;

namespace {

// CharacterGlb and AddCharacter both build their chains from these two values, so the joints made
// in a world stand where the file's inverse bind matrices expect them. Fifteen joints span
// fourteen bones, which makes the column 14 * 0.12 = 1.68 high.
constexpr int kJoints = 15;
constexpr float kBone = 0.12f;

// The argument's type sets how many bytes are written, so callers must pass the exact width the
// file needs: a std::uint8_t adds one byte, a float four. Bytes go out in the machine's own order,
// and glTF is little-endian, so the result is valid on a little-endian host. T has to be a plain
// value without pointers.
template <class T>
void Put(std::string& bin, const T& v) {
    bin.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A character-sized skinned mesh as a .glb: a rounded column of 960 triangles (31 rings of 17
// vertices) on a chain of 15 joints, each vertex shared by the two joints nearest it, with
// normals, vertex colours and a one-second clip turning every joint.
std::string CharacterGlb() {
    // The 17th vertex of a ring lies on the first one's position, which closes the ring without
    // wrapping indices. That leaves 16 quads around and 30 up, 30 * 16 * 2 = 960 triangles, on 31
    // * 17 = 527 vertices, few enough for 16-bit indices.
    constexpr int kRings = 31, kSides = 17;
    std::string bin;
    // Closes the section that runs from start to the end of bin and returns its index. The length
    // is taken before the padding, so it covers data alone, while the padding puts the next
    // section on a 4-byte boundary. Callers therefore have to read start again after each call,
    // before writing more.
    auto view = [&](nlohmann::json& views, std::size_t start) {
        views.push_back({{"buffer", 0}, {"byteOffset", start}, {"byteLength", bin.size() - start}});
        while (bin.size() % 4) bin.push_back('\0');
        return views.size() - 1;
    };
    nlohmann::json views = nlohmann::json::array(), accessors = nlohmann::json::array();
    // Describes the elements of view v and returns the accessor's index, which the glTF part below
    // refers to. The type code has to match what Put wrote: 5126 goes with floats, 5121 with
    // bytes, 5123 with 16-bit indices. With normalized set, bytes are read as fractions, so a
    // colour byte of 255 becomes 1.0.
    auto accessor = [&](std::size_t v, int type, int count, const char* kind, bool normalized = false) {
        accessors.push_back({{"bufferView", v}, {"componentType", type}, {"count", count}, {"type", kind}});
        if (normalized) accessors.back()["normalized"] = true;
        return accessors.size() - 1;
    };
    const int vertices = kRings * kSides;
    const float height = kBone * (kJoints - 1);
    std::size_t start = bin.size();
    // Bounds start far outside the column, so the first vertex replaces them. glTF requires min
    // and max on the position accessor.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            const float y = height * static_cast<float>(r) / (kRings - 1);
            // Half a sine wave over the height: radius 0.2 at the bottom and top rings, 0.3 at
            // ring 15 in the middle.
            const float radius = 0.2f + 0.1f * std::sin(3.14159f * static_cast<float>(r) / (kRings - 1));
            const float a = 6.28318f * static_cast<float>(s) / (kSides - 1);
            const float p[3] = {radius * std::cos(a), y, radius * std::sin(a)};
            for (int i = 0; i < 3; ++i) {
                Put(bin, p[i]);
                lo[i] = std::min(lo[i], p[i]);
                hi[i] = std::max(hi[i], p[i]);
            }
        }
    const auto position = accessor(view(views, start), 5126, vertices, "VEC3");
    accessors[position]["min"] = {lo[0], lo[1], lo[2]};
    accessors[position]["max"] = {hi[0], hi[1], hi[2]};
    start = bin.size();
    // Same ring and side order as the positions, as are the loops for joints and weights below; a
    // vertex is the same index in each of these sections.
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            const float a = 6.28318f * static_cast<float>(s) / (kSides - 1);
            for (float f : {std::cos(a), 0.0f, std::sin(a)}) Put(bin, f);
        }
    const auto normal = accessor(view(views, start), 5126, vertices, "VEC3");
    start = bin.size();
    for (int i = 0; i < vertices; ++i)
        for (std::uint8_t c : {std::uint8_t(230), std::uint8_t(120), std::uint8_t(80), std::uint8_t(255)})
            Put(bin, c);
    const auto color = accessor(view(views, start), 5121, vertices, "VEC4", true);
    start = bin.size();
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            // Height measured in joints. Ring 16 gives 16 / 30 * 14 = 7.47, so it hangs between
            // joints 7 and 8. The top ring gives exactly 14, and the cap at kJoints - 2 makes that
            // the pair 13 and 14; without it the second joint would be 15, which does not exist.
            const float at = static_cast<float>(r) / (kRings - 1) * (kJoints - 1);
            const auto j = static_cast<std::uint8_t>(std::min<int>(static_cast<int>(at), kJoints - 2));
            for (std::uint8_t k : {j, static_cast<std::uint8_t>(j + 1), std::uint8_t(0), std::uint8_t(0)})
                Put(bin, k);
        }
    const auto joints = accessor(view(views, start), 5121, vertices, "VEC4");
    start = bin.size();
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            // Must stay the same sum as in the joint loop, or weights would go to the wrong pair.
            // The remainder is the upper joint's share: ring 16 gets 0.53 and 0.47, the top ring 0
            // and 1, so the four weights add up to 1.
            const float at = static_cast<float>(r) / (kRings - 1) * (kJoints - 1);
            const float w = at - static_cast<float>(std::min<int>(static_cast<int>(at), kJoints - 2));
            for (float f : {1 - w, w, 0.0f, 0.0f}) Put(bin, f);
        }
    const auto weights = accessor(view(views, start), 5126, vertices, "VEC4");
    start = bin.size();
    int indexCount = 0;
    for (int r = 0; r + 1 < kRings; ++r)
        for (int s = 0; s + 1 < kSides; ++s) {
            // Corners of one quad: a and b on this ring, c and d above them. The first quad is 0,
            // 1, 17, 18 and gives triangles 0-17-1 and 1-17-18, wound counter-clockwise seen from
            // outside, which glTF takes as the front. Both loops stop one short because a quad
            // reaches to the next ring and side.
            const auto a = static_cast<std::uint16_t>(r * kSides + s), b = static_cast<std::uint16_t>(a + 1),
                       c = static_cast<std::uint16_t>(a + kSides), d = static_cast<std::uint16_t>(c + 1);
            for (std::uint16_t i : {a, c, b, b, c, d}) Put(bin, i);
            indexCount += 6;
        }
    const auto indices = accessor(view(views, start), 5123, indexCount, "SCALAR");
    start = bin.size();
    // One column-major 4x4 matrix per joint: indices 0, 5, 10 and 15 are the diagonal, 13 is the y
    // translation. Joint j rests at height kBone * j, so its inverse moves down by as much, 1.68
    // for the last joint.
    for (int j = 0; j < kJoints; ++j)
        for (int i = 0; i < 16; ++i)
            Put(bin, i % 5 == 0 ? 1.0f : i == 13 ? -kBone * static_cast<float>(j) : 0.0f);
    const auto ibm = accessor(view(views, start), 5126, kJoints, "MAT4");
    start = bin.size();
    for (float t : {0.0f, 0.5f, 1.0f}) Put(bin, t);
    const auto times = accessor(view(views, start), 5126, 3, "SCALAR");
    accessors[times]["min"] = {0.0f};
    accessors[times]["max"] = {1.0f};
    start = bin.size();
    // Quaternions in x, y, z, w order about the z axis. 0.1305 is the sine of 7.5 degrees, hence a
    // 15 degree turn at half a second and none at either end, so the clip can repeat without a
    // jump. The square root keeps the quaternion at unit length.
    for (float z : {0.0f, 0.1305f, 0.0f}) {
        for (float f : {0.0f, 0.0f, z, std::sqrt(1 - z * z)}) Put(bin, f);
    }
    const auto turns = accessor(view(views, start), 5126, 3, "VEC4");

    nlohmann::json nodes = nlohmann::json::array({{{"name", "Body"}, {"mesh", 0}, {"skin", 0}}});
    nlohmann::json skinJoints = nlohmann::json::array(), samplers = nlohmann::json::array(),
                   channels = nlohmann::json::array();
    // Node 0 is the mesh, so joint j is node j + 1 and its child is node j + 2. All the channels
    // share one pair of times and turns, and since each joint also carries its parents' turns, the
    // last one is bent by 15 * 15 = 225 degrees at the middle of the clip.
    for (int j = 0; j < kJoints; ++j) {
        nlohmann::json node = {{"name", "J" + std::to_string(j)}};
        if (j > 0) node["translation"] = {0, kBone, 0};
        if (j + 1 < kJoints) node["children"] = {j + 2};
        nodes.push_back(node);
        skinJoints.push_back(j + 1);
        samplers.push_back({{"input", times}, {"output", turns}});
        channels.push_back({{"sampler", j}, {"target", {{"node", j + 1}, {"path", "rotation"}}}});
    }
    nlohmann::json gltf;
    gltf["asset"]["version"] = "2.0";
    gltf["scene"] = 0;
    // The roots are the mesh node and the first joint; the other joints are reached through
    // children.
    gltf["scenes"][0]["nodes"] = {0, 1};
    gltf["nodes"] = nodes;
    nlohmann::json& primitive = gltf["meshes"][0]["primitives"][0];
    gltf["meshes"][0]["name"] = "Body";
    primitive["attributes"]["POSITION"] = position;
    primitive["attributes"]["NORMAL"] = normal;
    primitive["attributes"]["COLOR_0"] = color;
    primitive["attributes"]["JOINTS_0"] = joints;
    primitive["attributes"]["WEIGHTS_0"] = weights;
    primitive["indices"] = indices;
    gltf["skins"][0]["joints"] = skinJoints;
    gltf["skins"][0]["inverseBindMatrices"] = ibm;
    gltf["animations"][0]["name"] = "Wave";
    gltf["animations"][0]["samplers"] = samplers;
    gltf["animations"][0]["channels"] = channels;
    // Taken once all sections are in. The last view call has padded bin to a multiple of 4, so it
    // can go into the binary chunk below as it is.
    gltf["buffers"][0]["byteLength"] = bin.size();
    gltf["bufferViews"] = views;
    gltf["accessors"] = accessors;
    std::string json = gltf.dump();
    while (json.size() % 4) json.push_back(' ');
    std::string glb = "glTF";
    Put(glb, std::uint32_t{2});
    // Total file length: the 12-byte header, then an 8-byte chunk header before the JSON and
    // another before the binary data. It has to be computed after the JSON is padded, as the
    // padding counts.
    Put(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    Put(glb, static_cast<std::uint32_t>(json.size()));
    Put(glb, std::uint32_t{0x4E4F534A});
    glb += json;
    Put(glb, static_cast<std::uint32_t>(bin.size()));
    Put(glb, std::uint32_t{0x004E4942});
    glb += bin;
    return glb;
}

// Built on the first call and kept for the whole process, so the characters share one mesh. A
// failed read prints its reason once and leaves null for later calls too.
std::shared_ptr<const Mesh> CharacterMesh() {
    static const auto mesh = [] {
        std::string error;
        auto file = ReadGltf(CharacterGlb(), "character.glb", nullptr, &error);
        if (!file) std::fprintf(stderr, "%s\n", error.c_str());
        return file ? file->FindMesh("Body") : nullptr;
    }();
    return mesh;
}

void BM_ReadCharacterGlb(benchmark::State& state) {
    // Generated ahead of the loop, so the timing covers parsing and freeing the result, not
    // building the bytes.
    const std::string glb = CharacterGlb();
    for (auto _ : state) {
        std::string error;
        auto file = ReadGltf(glb, "character.glb", nullptr, &error);
        benchmark::DoNotOptimize(file);
    }
    state.counters["bytes"] = static_cast<double>(glb.size());
    state.counters["triangles"] = CharacterMesh() ? CharacterMesh()->TriangleCount() : 0;
}
BENCHMARK(BM_ReadCharacterGlb)->Unit(benchmark::kMicrosecond);

// Every mesh file the game's content holds, read from memory one after another.
void BM_ReadContentMeshFiles(benchmark::State& state) {
    std::vector<std::string> files;
    // With an error code the iterator does not throw on a missing folder but comes out empty,
    // which ends in the skip below.
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(ZUVO_BENCH_CONTENT) + "/assets/Meshes", ec))
        if (e.path().extension() == ".glb")
            files.push_back(*ReadRegularFile(e.path().string(), kMaxContentFileBytes, nullptr));
    if (files.empty()) {
        state.SkipWithError("no .glb files in content/assets/Meshes");
        return;
    }
    std::size_t bytes = 0;
    for (const auto& f : files) bytes += f.size();
    // One iteration reads the whole set, so the reported time is for all files together, in step
    // with the bytes counter.
    for (auto _ : state)
        for (const auto& f : files) {
            std::string error;
            auto file = ReadGltf(f, "content.glb", nullptr, &error);
            if (!file) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(file);
        }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadContentMeshFiles)->Unit(benchmark::kMillisecond);

void BM_SkinOneCharacter(benchmark::State& state) {
    auto mesh = CharacterMesh();
    // Each matrix first takes a vertex into its joint's space, then turns it by 0.1 radians times
    // the joint's index, up to 1.4 for the last. Joint positions are left out, so this is not a
    // pose of the chain, just a set of differing matrices to blend.
    std::vector<Mat4> palette(mesh->jointNames.size());
    for (std::size_t j = 0; j < palette.size(); ++j)
        palette[j] =
            glm::rotate(Mat4(1), 0.1f * static_cast<float>(j), Vec3(0, 0, 1)) * mesh->inverseBindMatrices[j];
    std::vector<SkinnedVertex> out;
    for (auto _ : state) {
        SkinPrimitive(mesh->primitives[0], palette, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["vertices"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SkinOneCharacter)->Unit(benchmark::kMicrosecond);

// The high-water mark of the whole process, which Linux gives in kilobytes. It never falls, so a
// benchmark also reports what earlier ones in the same run used.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// N characters on a field in front of the camera, every joint turning each frame as an
// animator would turn it.
// A skinned character on rig: the generated mesh on a chain of kJoints joints, whose transforms
// are added to joints for the frames to sway.
void AddCharacter(World& world, GameObject& rig, std::vector<Transform*>& joints) {
    rig.AddComponent<SkinnedMeshRenderer>().meshFile = CharacterMesh();
    GameObject* parent = &rig;
    for (int j = 0; j < kJoints; ++j) {
        // Each joint hangs under the one before, the first at the rig's own origin. Names and
        // offsets repeat those of the nodes in CharacterGlb, which makes this the rest pose the
        // mesh was bound in.
        auto& joint = world.CreateObject("J" + std::to_string(j), parent);
        if (j > 0) joint.transform().SetLocalPosition({0, kBone, 0});
        joints.push_back(&joint.transform());
        parent = &joint;
    }
}

// Times drawn frames in which every joint sways, after three to warm up, and reports the frame
// rate, triangles, draw calls and peak memory.
void TimeSwayingFrames(benchmark::State& state, World& world, GlRenderer& renderer, Display& display,
                       const std::vector<Transform*>& joints) {
    float t = 0;
    // One frame in playing order: pose the joints, step the world, draw, swap. The index j runs on
    // across characters, so the second character's first joint has phase 15 and neighbours do not
    // sway alike. With no joints the loop does nothing and the world is just stepped and drawn.
    auto frame = [&] {
        t += 1.0f / 60;
        for (std::size_t j = 0; j < joints.size(); ++j)
            joints[j]->SetLocalRotation(
                glm::angleAxis(0.25f * std::sin(t * 4 + static_cast<float>(j)), Vec3(0, 0, 1)));
        world.Step(1.0f / 60);
        renderer.DrawWorld(world, display.Mapping());
        display.Swap();
    };
    for (int i = 0; i < 3; ++i) frame();
    // Waits until the warm-up frames are really drawn, so their leftover work does not fall into
    // the first measurement.
    glFinish();
    // One iteration is ten frames: the time reported per iteration is for all ten, while the fps
    // counter is scaled to single frames. An iteration of half a second reads as 20 fps.
    constexpr int kFrames = 10;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) frame();
        // OpenGL may queue commands and return early; without this wait the clock would stop
        // before the drawing is done.
        glFinish();
        // Counts because both callers are registered with UseManualTime.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
    state.counters["triangles"] = renderer.Stats().triangles;
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["peak_mb"] = PeakMegabytes();
}

// A 1080x1920 offscreen window; none, the benchmark skipped with the reason, without offscreen GL.
std::unique_ptr<Display> OpenPortraitDisplay(benchmark::State& state) {
    DisplayOptions options;
    options.offscreen = true;
    options.size = {1080, 1920};
    std::string error;
    auto display = Display::Open(options, &error);
    if (!display) state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
    return display;
}

// Starts the renderer on the current window; false, the benchmark skipped with the reason, when it cannot.
bool StartRenderer(benchmark::State& state, GlRenderer& renderer) {
    std::string error;
    if (renderer.Init(&error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_SkinnedCharactersFrame1080x1920(benchmark::State& state) {
    auto display = OpenPortraitDisplay(state);
    if (!display) return;
    {
        // Declared after the display, so the renderer is destroyed first, while its window still
        // exists; the world, declared later still, goes before both.
        GlRenderer renderer;
        if (!StartRenderer(state, renderer)) return;
        WorldConfig config;
        config.screenWidth = 1080;
        config.screenHeight = 1920;
        World world(config);
        auto& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 5, -9});
        cam.transform().SetEulerAngles({20, 0, 0});
        cam.AddComponent<Camera>();
        auto& sun = world.CreateObject("Sun");
        sun.transform().SetEulerAngles({50, -35, 0});
        sun.AddComponent<Light>();
        const auto count = static_cast<int>(state.range(0));
        std::vector<Transform*> joints;
        for (int i = 0; i < count; ++i) {
            auto& rig = world.CreateObject("Rig");
            // Rows of six, 1.2 apart and centred on x = 0, a new row every 1.5 in depth. Character
            // 29 is the sixth of the fifth row, at x = 3, z = 6.
            rig.transform().SetPosition(
                {static_cast<float>(i % 6) * 1.2f - 3, 0, static_cast<float>(i / 6) * 1.5f});
            AddCharacter(world, rig, joints);
        }
        TimeSwayingFrames(state, world, renderer, *display, joints);
    }
}
BENCHMARK(BM_SkinnedCharactersFrame1080x1920)
    ->Arg(10)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2);

// A shipped level (by asset) drawn at 1080x1920 while the bot plays it, three seconds in, with
// extra skinned characters (the column above) standing on the course ahead of the camera:
// what a level costs once its characters are skinned meshes. ZUVO_MESH_BENCH_CONTENT points it
// at another content folder (one whose characters are switched over, say).
void BM_LevelFrame1080x1920(benchmark::State& state) {
    auto display = OpenPortraitDisplay(state);
    if (!display) return;
    {
        GlRenderer renderer;
        if (!StartRenderer(state, renderer)) return;
        WorldConfig config;
        const char* content = std::getenv("ZUVO_MESH_BENCH_CONTENT");
        config.contentRoot = content ? content : ZUVO_BENCH_CONTENT;
        config.dataDir = bench::FreshDataDir("mesh");
        config.screenWidth = 1080;
        config.screenHeight = 1920;
        World world(config);
        const int place = bench::PlaceOf(static_cast<int>(state.range(0)));
        // The short-circuit fixes the order: assets are opened, the level is chosen, and then the
        // scene is loaded under a name that is the same for each level. SelectLevel answers with
        // text, and an empty one counts as success.
        if (!world.assets().Open() || !game::SelectLevel(world, place).empty() ||
            !world.LoadSceneNow("Level")) {
            state.SkipWithError("the level does not load");
            return;
        }
        auto bot = std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr);
        // Set before the move below, after which bot is null.
        bot->keepPlaying = [] { return false; };
        world.input().SetSource(std::move(bot));
        // Three seconds of play at 60 steps a second, neither drawn nor timed.
        for (int i = 0; i < 180; ++i) world.Step(1.0f / 60);
        std::vector<Transform*> joints;
        // Looked up after those steps, so the rigs are placed from where the camera is by then.
        // Without a main camera no characters are added and the level is timed alone.
        Camera* camera = Camera::Main(world);
        for (int i = 0; i < static_cast<int>(state.range(1)) && camera; ++i) {
            auto& rig = world.CreateObject("Rig");
            const Transform& eye = camera->transform();
            // Six abreast as on the open field, but along the camera's own axes: the first row 8
            // ahead, each further row 1.5 beyond, all lowered by 2. Character 29 ends up 8 + 4 *
            // 1.5 = 14 ahead and 3 to the right.
            rig.transform().SetPosition(eye.Position() +
                                        eye.Forward() * (8.0f + static_cast<float>(i / 6) * 1.5f) +
                                        eye.Right() * (static_cast<float>(i % 6) * 1.2f - 3) - Vec3(0, 2, 0));
            AddCharacter(world, rig, joints);
        }
        // Sways the added characters alone; with a second argument of 0 the list is empty and the
        // frames show the level as it is.
        TimeSwayingFrames(state, world, renderer, *display, joints);
    }
}
// Lv3 (the most boxes of a runner course), Lv15 (the longest zombie course), Lv12 (a stack
// battle); each as today and with 30 skinned characters.
BENCHMARK(BM_LevelFrame1080x1920)
    ->Args({3, 0})
    ->Args({3, 30})
    ->Args({15, 0})
    ->Args({15, 30})
    ->Args({12, 0})
    ->Args({12, 30})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2);

}  // namespace
