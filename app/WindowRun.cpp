/*
 * Opens a display and a renderer, plays the world in a loop until a stop condition holds, then
 * writes the requested screenshot, recording and report and turns the outcome into an exit code.
 * RunWindow owns the display and renderer and lends them to Run, which builds the world, its input
 * source and the draw system. Drawing happens inside each world step through DrawSystem, so pixels
 * are read after the step and before the swap. Input is layered: the script goes inside the live
 * source, and a recorder, when asked for, wraps the result.
 */
#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/HeadlessRun.h"
#include "app/LevelPlay.h"
#include "app/ProcessMemory.h"
#include "app/RunGuards.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio_out/OpenAlOutput.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptSource.h"
#include "engine/loop/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/window/Controllers.h"
#include "engine/window/DevOverlay.h"
#include "engine/window/Display.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/FramePacing.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/LiveInput.h"
#include "engine/window/NoticeLayer.h"
#include "engine/window/PngWriter.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The interface speaks in the game's own rounded font, shipped with the content so a clean clone
// has it; the symbols it lacks (stars, arrows, the gem) come from the system font. Without the
// content's files the system font stays.
void UseContentFonts(engine::FontAtlas& fonts, const std::string& contentDir) {
    using Style = engine::FontAtlas::Style;
    const std::filesystem::path dir = std::filesystem::path(contentDir) / "fonts";
    const std::string regular = (dir / "Comfortaa-Regular.ttf").string();
    const std::string bold = (dir / "Comfortaa-Bold.ttf").string();
    // The error_code overloads report a missing folder as false instead of throwing. Both files
    // are needed, because the regular and bold faces are opened together.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(regular, ec) || !std::filesystem::is_regular_file(bold, ec)) return;
    std::string error;
    if (!fonts.Open(regular, bold, engine::FontAtlas::DefaultFontFile(Style::Mono), &error,
                    engine::FontAtlas::DefaultFontFile(Style::Bold)))
        std::fprintf(stderr, "zuvo: the content's font is not used: %s\n", error.c_str());
}
// Taken while the program starts, so the first-frame time counts loading the libraries' code.
const Clock::time_point kProcessStart = Clock::now();

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Draws each frame at the world's drawing moment, the overlay on top.
class DrawSystem final : public engine::WorldSystem {
public:
    DrawSystem(engine::GlRenderer& renderer, engine::Display& display, engine::DevOverlay& overlay,
               engine::OverlayFigures& figures, engine::NoticeLayer& notices)
        : renderer_(renderer), display_(display), overlay_(overlay), figures_(figures), notices_(notices) {}

    // The order matters: the renderer's figures are taken after the world is drawn and before the
    // overlay, so the overlay shows this frame's load without its own drawing counted in. Notices
    // come last and lie over everything.
    void Draw(engine::World& world) override {
        const engine::ScreenMapping& m = display_.Mapping();
        renderer_.DrawWorld(world, m);
        figures_.render = renderer_.Stats();
        // Drawable pixels per window unit: a drawable 2160 high in a window 1080 high gives 2, so
        // overlay and notices keep their size on dense screens.
        const float pixelScale =
            static_cast<float>(m.Drawable().height) / static_cast<float>(m.Window().height);
        overlay_.Draw(renderer_, world, figures_, pixelScale);
        notices_.Draw(renderer_, world.time().RealtimeSinceStartup(), pixelScale);
    }

private:
    // Nothing is owned here. The overlay, figures and notices are locals of Run declared after the
    // world, so they are destroyed before it; use these references only while the loop steps,
    // never from a destructor.
    engine::GlRenderer& renderer_;
    engine::Display& display_;
    engine::DevOverlay& overlay_;
    engine::OverlayFigures& figures_;
    engine::NoticeLayer& notices_;
};

// Needs an open display and an initialised renderer. Returns 2 when set-up or an output file
// fails, 4 when a content failure still stands at the end, and otherwise what SaveOutcome makes of
// the saved preferences.
int Run(const AppOptions& options, const std::string& contentDir, engine::Display& display,
        engine::GlRenderer& renderer) {
    // Declared before the world so that it is destroyed after it: the live input source and the
    // rumble output handed to the world both refer to it.
    engine::Controllers controllers;
    controllers.Start();

    engine::WorldConfig config = WorldConfigFor(options, contentDir);
    config.screenWidth = display.Mapping().Game().width;
    config.screenHeight = display.Mapping().Game().height;
    CatchQuitSignals(/*headless=*/false);
    // Taken before the world is built on the same folder, and declared first so that it outlives
    // the world.
    engine::DataDirLock lock;
    if (!LockDataFolder(config.dataDir, lock)) return 2;
    engine::World world(config);
    engine::NoticeLayer notices;
    ReportSaveFailures(world.prefs(), [&](const std::string&) {
        // Stamped with the same real-time clock that DrawSystem passes to the notices when drawing
        // them.
        notices.ShowNotice("Your progress could not be saved. Check the free space of your disk.",
                           world.time().RealtimeSinceStartup());
    });
    std::unique_ptr<engine::InputSource> script;
    if (!StartScene(world, options, contentDir, script)) return 2;

    // Sound and rumble only change what the player hears and feels, never the game.
    if (!display.Offscreen()) {
        std::string soundError;
        if (auto sound = engine::OpenAlOutput::Open(&soundError))
            world.audio().SetOutput(sound);
        else
            std::fprintf(stderr, "zuvo: playing without sound (%s)\n", soundError.c_str());
    }
    world.services().haptics().SetOutput(std::make_shared<engine::ControllerHaptics>(controllers));

    engine::DevOverlay overlay;
    engine::OverlayFigures figures;
    world.AddSystem(std::make_shared<DrawSystem>(renderer, display, overlay, figures, notices));

    // Must be read before the script is moved into the live source below; after that move the
    // pointer is null and a replay would look like live play.
    const bool scripted = script != nullptr;
    // Null while the hooks are being written. They capture the variable by reference, so they see
    // the recorder once it is set further down. It is a borrowed pointer: the world's input owns
    // the object.
    engine::InputRecorder* recorder = nullptr;
    engine::WindowHooks hooks;
    hooks.closeRequested = [&] {
        // Closing the last window also reports a quit; one is enough.
        if (world.QuitRequested()) return;
        // Recorded before the quit takes effect, so a replay of the session ends at the same
        // point.
        if (recorder) recorder->RecordApp(world.time().RealtimeSinceStartup(), engine::ScriptAppAction::Quit);
        world.Quit();
    };
    hooks.backgrounded = [&](bool background) {
        // A replay follows the script's own pause and resume events.
        if (scripted) return;
        if (recorder)
            recorder->RecordApp(world.time().RealtimeSinceStartup(), background
                                                                         ? engine::ScriptAppAction::Pause
                                                                         : engine::ScriptAppAction::Resume);
        world.SetAppPaused(background);
    };
    hooks.resized = [&] {
        if (!display.RefreshSize()) return;
        const engine::IntSize game = display.Mapping().Game();
        world.SetScreenSize(game.width, game.height);
    };
    hooks.keyPressed = [&](const std::string& key) { overlay.OnKey(key); };
    std::unique_ptr<engine::InputSource> live = std::make_unique<engine::LiveInputSource>(
        display.Mapping(), &controllers, std::move(hooks), std::move(script));
    // Gets the source by reference before the recorder wraps it, so whatever source it leaves in
    // live is the one recorded.
    if (!StartLevelPlay(world, options, live)) return 2;
    if (!options.recordFile.empty()) {
        auto wrapped = std::make_unique<engine::InputRecorder>(std::move(live));
        recorder = wrapped.get();
        world.input().SetSource(std::move(wrapped));
    } else {
        world.input().SetSource(std::move(live));
    }

    const bool fixedStep = display.Offscreen() || scripted || recorder;
    const double fixedDt = options.fixedDt;
    // Half a step is taken off so that rounding in the summed clock cannot add a frame. With steps
    // of 0.02 and a limit of 1 s the threshold is 0.99: 49 steps reach 0.98 and go on, 50 stop
    // even if the sum falls just short of 1. Zero means no limit.
    const double limit = options.maxSeconds > 0 ? options.maxSeconds - (fixedStep ? fixedDt * 0.5 : 0) : 0;
    auto finished = [&](long frames) {
        // A run without a player (offscreen, scripted) ends on a content failure; a player sees it.
        const bool unattended = display.Offscreen() || scripted;
        return world.QuitRequested() || QuitSignalled() || (unattended && !world.ContentFailure().empty()) ||
               (options.frames > 0 && frames >= options.frames) ||
               (limit > 0 && world.time().RealtimeSinceStartup() >= limit) ||
               (options.until == "level-end" && LevelEndReached(world, options)) || AllLevelsPlayed(world, options);
    };

    engine::FramePacer pacer;
    std::vector<std::uint8_t> lastFrame;
    engine::IntSize lastFrameSize;
    double firstFrameMs = 0;
    // Memory after the first second of play (start-up done) against the peak of the whole run
    // shows whether drawing holds memory flat.
    long peakKbAfterFirstSecond = 0;
    const auto wallStart = Clock::now();
    // A live run has no measured frame yet, so its first step assumes a sixtieth of a second.
    double dt = fixedStep ? fixedDt : 1.0 / 60.0;
    long frames = 0;
    pacer.Reset();
    while (!finished(frames)) {
        engine::PacingRequest pacing;  // offscreen: as fast as it goes
        if (!display.Offscreen())
            pacing = engine::PlanPacing(world.time().VSyncCount(), world.time().TargetFrameRate(),
                                        display.RefreshHz());
        display.SetSwapInterval(pacing.swapInterval);
        const auto workStart = Clock::now();
        world.Step(static_cast<float>(dt));
        if (!world.ContentFailure().empty()) {
            // Checked before the notice goes up, so the message is printed when the failure first
            // shows and not again on every frame.
            if (!notices.ShowsFailure()) std::fprintf(stderr, "zuvo: the game cannot go on: %s\n", world.ContentFailure().c_str());
            notices.ShowFailure(world.ContentFailure());
            // A tap or the back key leaves the broken level for the menu.
            const engine::Input& input = world.input();
            bool tapped = input.BackPressed() || input.MouseButtonUp(engine::PressView::All);
            for (const engine::Finger& finger : input.Fingers(engine::PressView::All))
                tapped = tapped || finger.phase == engine::FingerPhase::Up;
            if (tapped) {
                // The world's failure must be cleared along with the notice: left standing, it
                // would bring the notice back on the next frame and make the run end with code 4.
                world.ClearContentFailure();
                notices.ClearFailure();
                world.LoadScene("Menu");
            }
        }
        ++frames;
        // The count already includes this frame, so the test gives the answer the loop condition
        // is about to get. With a limit of 3 frames, the third step makes it true and its pixels
        // are read. They must be read before the swap, after which the back buffer's contents are
        // undefined.
        if (!options.screenshot.empty() && finished(frames)) {
            lastFrame = renderer.ReadPixels();
            lastFrameSize = display.Mapping().Drawable();
        }
        display.Swap();
        renderer.FrameSwapped();
        if (frames == 1) firstFrameMs = MillisecondsSince(kProcessStart);
        // Zero stands for not yet sampled, so the peak is taken once, on the first frame at or
        // past one second.
        if (!peakKbAfterFirstSecond && world.time().RealtimeSinceStartup() >= 1)
            peakKbAfterFirstSecond = PeakResidentKb();
        // Set after the frame was drawn, so the overlay shows the times of the frame before,
        // beside drawing figures of the current one.
        figures.workMilliseconds = MillisecondsSince(workStart);
        // The measured seconds become the next step's length in a live window, up to 0.1: after a
        // stall of 2 s the world moves on by 0.1 s. Fixed-step runs use it only for the overlay.
        const double took = pacer.EndFrame(pacing.frameSeconds);
        figures.frameMilliseconds = took * 1000;
        // A stall (a dragged window, a breakpoint) must not fling the game forward.
        dt = fixedStep ? fixedDt : std::clamp(took, 0.0, 0.1);
    }
    // Quitting lets the game save as it would when the player closes the app.
    world.Quit();
    // The run has only drawn its frames once the device is done with them.
    renderer.Finish();
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();

    int code = 0;
    if (!options.screenshot.empty()) {
        std::string pngError;
        if (lastFrame.empty() || !engine::WritePng(options.screenshot, lastFrame.data(), lastFrameSize.width,
                                                   lastFrameSize.height, &pngError)) {
            std::fprintf(stderr, "zuvo: no screenshot: %s\n",
                         lastFrame.empty() ? "no frame was drawn" : pngError.c_str());
            // A failed output sets the code but does not return, so the recording and report are
            // still attempted.
            code = 2;
        }
    }
    // Read while the world, which owns the recorder, is still alive, and after the quit above.
    // Without a recorder this is an empty script that is never written.
    engine::InputScript recording = recorder ? recorder->Script() : engine::InputScript();
    recording.seed = options.seed;
    // Text that is not valid UTF-8 is written with replacement characters; the default handler
    // would throw and lose the recording.
    if (recorder && !WriteOutput(options.recordFile,
                                 recording.ToJson().dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n")) {
        std::fprintf(stderr, "zuvo: cannot write the recording to %s\n", options.recordFile.c_str());
        code = 2;
    }
    RunSummary summary{world.ActiveScene().Name(), world.time().FrameCount(), world.time().GameTime(),
                       world.time().RealtimeSinceStartup(), wall};
    engine::Json report = BuildReport(world, summary);
    const long peakKb = PeakResidentKb();
    // A run shorter than a second has no early sample, so both figures are the same peak and show
    // no growth.
    report["memory"] = {{"peakKb", peakKb},
                        {"peakKbAfterFirstSecond", peakKbAfterFirstSecond ? peakKbAfterFirstSecond : peakKb}};
    // What the last frame drew, for comparing levels' drawing load.
    report["render"] = {{"drawCalls", figures.render.drawCalls},
                        {"triangles", figures.render.triangles},
                        {"meshes", figures.render.meshes}};
    if (!options.reportFile.empty() && !WriteOutput(options.reportFile, DumpReport(report))) {
        std::fprintf(stderr, "zuvo: cannot write the report to %s\n", options.reportFile.c_str());
        code = 2;
    }
    // A report sent to standard output stands alone there, so a reader can parse it without this
    // summary line in the way.
    if (options.reportFile != "-")
        std::printf(
            "zuvo: ran \"%s\" %s: %ld frames, %.2f game s in %.3f wall s (%.1f fps drawn), first frame after "
            "%.0f ms, peak memory %ld MB, outcome %s\n",
            summary.scene.c_str(), display.Offscreen() ? "offscreen" : "in a window", summary.frames,
            summary.gameSeconds, wall, wall > 0 ? static_cast<double>(frames) / wall : 0.0, firstFrameMs,
            peakKb / 1024, world.runRecord().outcome.c_str());
    // A content failure overrides an earlier 2, while the save outcome counts only if nothing else
    // went wrong.
    if (!world.ContentFailure().empty()) code = 4;
    if (code == 0) code = SaveOutcome(world.prefs());
    return code;
}

}  // namespace

// Only a display that does not open gives nullopt. A renderer that fails to start returns 2 as a
// finished run, so the caller does not fall back to a headless one.
std::optional<int> RunWindow(const AppOptions& options, const std::string& contentDir, std::string* why) {
    engine::DisplayOptions displayOptions;
    displayOptions.offscreen = options.offscreen;
    displayOptions.size = {options.windowWidth, options.windowHeight};
    std::string error;
    auto display = engine::Display::Open(displayOptions, &error);
    if (!display) {
        if (why) *why = error;
        SDL_Quit();
        return std::nullopt;
    }
    int code = 2;
    {
        // The inner block destroys the renderer while the display still exists, since its GL
        // objects need a live context. The display goes next and SDL last.
        engine::GlRenderer renderer;
        if (!renderer.Init(&error)) {
            std::fprintf(stderr, "zuvo: cannot draw: %s\n", error.c_str());
        } else {
            // Init can succeed and still leave a message, which is printed as a note while the run
            // goes on.
            if (!error.empty()) std::fprintf(stderr, "zuvo: %s\n", error.c_str());
            UseContentFonts(renderer.Fonts(), contentDir);
            code = Run(options, contentDir, *display, renderer);
        }
    }
    display.reset();
    SDL_Quit();
    return code;
}

}  // namespace app
