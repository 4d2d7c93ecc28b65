#pragma once
// The window and its OpenGL 3.3 core context, on SDL2. A visible window needs a desktop
// (DISPLAY or WAYLAND_DISPLAY); an offscreen one uses SDL's offscreen video driver, which draws
// through EGL into a buffer of its own (Mesa's software rasteriser where there is no GPU).

#include <memory>
#include <string>

#include "engine/window/ScreenMapping.h"

struct SDL_Window;

namespace engine {

struct DisplayOptions {
    bool offscreen = false;
    // Window points; zero: as tall as the display allows at a phone's 9:16 (offscreen: 540x960).
    IntSize size{0, 0};
    std::string title = "zuvo";
};

class Display {
public:
    // Null with error when no window or context can be had.
    static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string* error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // True when the environment names a desktop to open windows on.
    static bool DesktopAvailable();

    bool Offscreen() const { return offscreen_; }
    SDL_Window* Window() const { return window_; }
    // Window points, drawable pixels and the game's screen, as of the last RefreshSize().
    const ScreenMapping& Mapping() const { return mapping_; }
    // Reads the window's sizes again (after a resize); true when they changed.
    bool RefreshSize();
    // The display's refresh rate, 0 when unknown.
    double RefreshHz() const;
    // Waiting for the display's refresh on swap; false when the driver cannot change it.
    bool SetSwapInterval(bool wait);
    void Swap();

private:
    Display() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    int swapInterval_ = -2;  // not set yet
    ScreenMapping mapping_;
};

}  // namespace engine
