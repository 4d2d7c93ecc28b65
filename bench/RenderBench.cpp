// Drawing on this machine's OpenGL (software where there is no GPU), offscreen at the default
// 540x960 window size: frames per second of a busy scene, and the time from nothing to the
// first drawn frame of the sample scene.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/window/Display.h"
#include "engine/window/GlRenderer.h"

using namespace engine;

namespace {

// On failure the run is already marked as skipped with the reason, so a caller that gets null only
// has to return.
std::unique_ptr<Display> OpenOffscreen(benchmark::State& state) {
    DisplayOptions options;
    options.offscreen = true;
    std::string error;
    auto display = Display::Open(options, &error);
    if (!display) state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
    return display;
}

// Both anchors go to the same point, so the element keeps the given size and does not stretch with
// its parent. A caller that wants stretching must move an anchor afterwards, as the slider's fill
// does.
GameObject& Element(World& world, GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    auto& obj = world.CreateObject(name, &parent);
    auto& rt = obj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return obj;
}

// The text sits on a child object of its own, so a parent such as the bar or a button can keep its
// Image. It is no raycast target, which leaves touches to what lies under it.
Text& Label(World& world, GameObject& parent, const char* text, int size, Color color) {
    auto& t = world.CreateObject("Label", &parent).AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// 500 shapes on a field, a sun and a lamp, and a game-like interface: a top bar with a score
// and a timer, a panel with three buttons, a slider, a toggle and text.
void BuildBusyScene(World& world) {
    auto& cam = world.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 9, -14});
    cam.transform().SetEulerAngles({28, 0, 0});
    cam.AddComponent<Camera>().backgroundColor = Color{0.7f, 0.85f, 0.97f, 1};
    auto& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -35, 0});
    sun.AddComponent<Light>().intensity = 0.8f;
    auto& lamp = world.CreateObject("Lamp");
    lamp.transform().SetPosition({2, 3, 4});
    auto& l = lamp.AddComponent<Light>();
    l.type = LightType::Point;
    l.range = 12;
    l.color = Color{1, 0.6f, 0.3f, 1};

    auto& ground = world.CreateObject("Ground");
    ground.transform().SetLocalScale({3, 1, 6});
    auto& g = ground.AddComponent<MeshRenderer>();
    g.mesh = PrimitiveMesh::Plane;
    g.inlineMaterials.push_back(Material{});
    g.inlineMaterials[0].color = Color{0.55f, 0.82f, 0.45f, 1};

    // The fixed seed gives the props the same turns and sizes in every run; otherwise the timings
    // of two runs would come from different scenes.
    Random random(7);
    const PrimitiveMesh shapes[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                    PrimitiveMesh::Cylinder};
    const Color colors[] = {{0.95f, 0.33f, 0.32f, 1},
                            {0.3f, 0.55f, 0.98f, 1},
                            {1, 0.84f, 0.25f, 1},
                            {0.62f, 0.45f, 0.9f, 1},
                            {0.3f, 0.85f, 0.78f, 1}};
    for (int i = 0; i < 500; ++i) {
        auto& obj = world.CreateObject("Prop");
        // Rows of 20 props, 25 rows deep: x runs from -13.3 to 13.3 and z from -4 to 34.4. For i =
        // 47, column 7 and row 2 give x = -3.5 and z = -0.8.
        const float x = static_cast<float>(i % 20) * 1.4f - 13.3f;
        const float z = static_cast<float>(i / 20) * 1.6f - 4;
        obj.transform().SetPosition({x, 0.5f, z});
        obj.transform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        obj.transform().SetLocalScale(Vec3(random.Range(0.5f, 0.9f)));
        auto& r = obj.AddComponent<MeshRenderer>();
        // Shape and colour repeat every 4 and every 5 props, so together every 20, which is one
        // row. Each column therefore has a single shape and colour, and the 20 columns show all 20
        // pairings.
        r.mesh = shapes[i % 4];
        Material m;
        m.color = colors[i % 5];
        // This picks 20 of the 500 props, i = 0, 25, 50 and so on. All of them have the first
        // colour, since 25 is a multiple of 5, and the four shapes take turns among them. They
        // make the frame draw blended surfaces as well as opaque ones.
        if (i % 25 == 0) {
            m.color.a = 0.5f;
            m.SetBlendMode(BlendMode::Transparent);
        }
        r.inlineMaterials.push_back(m);
    }

    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Anchors are fractions of the parent: y = 1 with a negative offset hangs an element from the
    // top edge, y = 0 with a positive one stands it above the bottom, as the panel below does.
    auto& bar = Element(world, canvas, "Bar", {0.5f, 1}, {0, -90}, {1080, 180});
    bar.AddComponent<Image>().color = Color{0, 0, 0, 0.35f};
    Label(world, bar, "Score 12345", 64, Color::White()).alignment = TextAlignment::MiddleLeft;
    auto& timer = Element(world, bar, "Timer", {1, 0.5f}, {-100, 0}, {140, 140}).AddComponent<Image>();
    timer.sprite = "Circle";
    timer.fillMethod = ImageFillMethod::Radial360;
    timer.fillAmount = 0.65f;
    auto& panel = Element(world, canvas, "Panel", {0.5f, 0}, {0, 450}, {960, 800});
    panel.AddComponent<Image>().sprite = "RoundedPanel";
    Label(world, Element(world, panel, "Title", {0.5f, 1}, {0, -70}, {900, 100}), "Level complete!", 72,
          Color{0.16f, 0.18f, 0.24f, 1});
    Label(world, Element(world, panel, "Info", {0.5f, 1}, {0, -170}, {900, 80}),
          "Stack more, jump higher, reach the top", 40, Color{0.35f, 0.38f, 0.45f, 1});
    for (int i = 0; i < 3; ++i) {
        // The offsets are -300, 0 and 300, so buttons 270 wide leave gaps of 30 between them.
        auto& b =
            Element(world, panel, "Button", {0.5f, 0}, {static_cast<float>(i - 1) * 300, 110}, {270, 130});
        b.AddComponent<Image>().sprite = "RoundedButton";
        b.GetComponent<Image>()->color = Color{1, 0.55f, 0.22f, 1};
        b.AddComponent<Button>();
        Label(world, b, i == 0 ? "Retry" : i == 1 ? "Next" : "Menu", 52, Color::White());
    }
    auto& slider = Element(world, panel, "Slider", {0.5f, 0}, {0, 330}, {760, 44});
    slider.AddComponent<Image>().sprite = "Rounded";
    auto& fill = Element(world, slider, "Fill", {0, 0}, {0, 0}, {0, 0});
    auto& fillRt = *fill.GetComponent<RectTransform>();
    // Element left both anchors at the lower corner with size zero. Moving only the upper anchor
    // to the opposite corner makes the fill span its parent, the slider.
    fillRt.anchorMax = {1, 1};
    fill.AddComponent<Image>().color = Color{0.25f, 0.55f, 0.98f, 1};
    auto& s = slider.AddComponent<Slider>();
    // The fill is tied to the slider before the value is set, so SetValue already runs with it in
    // place.
    s.fillRect = &fillRt;
    s.SetValue(0.6f);
    auto& toggle = Element(world, panel, "Toggle", {0.5f, 0}, {-350, 450}, {64, 64});
    toggle.AddComponent<Image>();
    toggle.AddComponent<Toggle>();
    Label(world, Element(world, panel, "Sound", {0.5f, 0}, {0, 450}, {500, 64}), "Sound and vibration", 42,
          Color{0.35f, 0.38f, 0.45f, 1});
}

void BM_BusyFrame540x960(benchmark::State& state) {
    auto display = OpenOffscreen(state);
    if (!display) return;
    {
        // The inner block ends the world first and then the renderer, while the display they draw
        // to is still open.
        GlRenderer renderer;
        std::string error;
        if (!renderer.Init(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        WorldConfig config;
        // The world gets the size of the display's game area, so the interface is laid out for the
        // same area that is drawn.
        config.screenWidth = display->Mapping().Game().width;
        config.screenHeight = display->Mapping().Game().height;
        World world(config);
        BuildBusyScene(world);
        // Three untimed frames take the work that comes only with the first frames, which would
        // otherwise weigh on the first round.
        for (int i = 0; i < 3; ++i) {
            world.Step(1.0f / 60);
            renderer.DrawWorld(world, display->Mapping());
            display->Swap();
        }
        // Waits for the warm-up frames to be drawn, so the first timed round does not pay for
        // them.
        glFinish();
        // Ten frames a round, finished at the end: the device may work on one frame while the
        // next is being made, as it does in the game's loop.
        constexpr int kFrames = 10;
        for (auto _ : state) {
            // The clock is read by hand around one round, so an iteration's reported time covers
            // ten frames, not one.
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFrames; ++i) {
                world.Step(1.0f / 60);
                renderer.DrawWorld(world, display->Mapping());
                display->Swap();
            }
            // Must come before the clock is read: without it the round could end with drawing
            // still queued, and that cost would fall on the next round.
            glFinish();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetItemsProcessed(state.iterations() * kFrames);
        // A rate counter is divided by the measured time, here the sum of the times set by hand.
        // Rounds of 0.05 s, for example, give 10 / 0.05 = 200 frames per second.
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations() * kFrames),
                                                   benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = renderer.Stats().drawCalls;
        state.counters["meshes"] = renderer.Stats().meshes;
        state.counters["triangles"] = renderer.Stats().triangles;
    }
}
// UseManualTime is what makes the times given to SetIterationTime count.
BENCHMARK(BM_BusyFrame540x960)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

// Window, context, shaders, fonts, the world, the sample scene and one finished frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto display = OpenOffscreen(state);
        // SkipWithError does not leave the loop by itself, so the function has to return here.
        if (!display) return;
        {
            // The world and the renderer must be gone before the display is closed below, hence
            // the block of their own.
            GlRenderer renderer;
            std::string error;
            renderer.Init(&error);
            WorldConfig config;
            config.contentRoot = ZUVO_SOURCE_CONTENT;
            World world(config);
            // The assets are opened before the scene is loaded, as the scene is found by name in
            // the content.
            world.assets().Open();
            world.LoadSceneNow("Sample", &error);
            world.Step(1.0f / 60);
            renderer.DrawWorld(world, display->Mapping());
            display->Swap();
            // The first frame counts as drawn only when OpenGL has finished it, not when its
            // commands have been handed over.
            glFinish();
        }
        // The display is closed before SDL itself is shut down. Shutting SDL down makes the next
        // iteration start from nothing again; without it only the first would be a full start.
        display.reset();
        SDL_Quit();
    }
}
// Real time includes waiting for the disk and the driver, which CPU time would leave out.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
