/*
 * Opens an SDL window with an OpenGL 3.3 core context, measures it and swaps its buffers. Open
 * does the work that can fail in order (driver hints, video subsystem, GL attributes, window,
 * context) and hands over a Display that owns what was made; a failure part way undoes the earlier
 * steps. RefreshSize turns the window's size in points and in pixels into the mapping callers
 * read, so it has to run again after a resize. The destructor releases context, window and
 * subsystem, in that order.
 */
#include "engine/window/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/window/Desktop.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps its allocations in its own globals, and SDL unloads the driver when the
// context goes; the leak checker then sees them as lost. Keeping every loaded library until the
// process ends keeps them reachable.
int KeepLoaded(struct dl_phdr_info* info, size_t, void*) {
    // The main program is listed with an empty name and is skipped. RTLD_NOLOAD finds just the
    // libraries already loaded and RTLD_NODELETE marks them to stay; the zero returned below lets
    // the walk go on.
    if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
void KeepDriverLoaded() {
    dl_iterate_phdr(KeepLoaded, nullptr);
}
#else
void KeepDriverLoaded() {}
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// SDL's desktop session connection (D-Bus) is never freed by the library itself.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

bool Display::DesktopAvailable() {
    // Without the engine:: prefix the name would find this member and recurse for ever.
    return engine::DesktopAvailable();
}

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string* error) {
    // Reads SDL's error text before quitting the subsystem, which may change it.
    auto fail = [&](const std::string& what) -> std::unique_ptr<Display> {
        if (error) *error = what + ": " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    };
    if (options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!DesktopAvailable()) {
        if (error) *error = "no desktop to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }
    // A touch screen reports fingers; keep SDL from inventing a mouse from them and the other way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start without error on a driver that shows nothing; a request for a visible window
    // must not end up there.
    if (!options.offscreen && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")))
        return fail(std::string("no desktop video driver (SDL chose \"") + driver + "\")");

    // SDL reads these attributes when the window and the context are made, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    IntSize size = options.size;
    if (size.width <= 0 || size.height <= 0) {
        // Integer steps from the left: a usable height of 1080 gives 972 high and 972 * 9 / 16 =
        // 546 wide. Below a usable 320 this fixed size stays.
        size = {540, 960};
        SDL_Rect usable{};
        // Nine tenths of the usable height leaves room for the window's title bar.
        if (!options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h >= 320)
            size = {usable.h * 9 / 10 * 9 / 16, usable.h * 9 / 10};
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    if (!window) return fail("cannot open a window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return fail("cannot make an OpenGL 3.3 core context");
    }
    KeepDriverLoaded();
    std::unique_ptr<Display> d(new Display());
    d->window_ = window;
    d->context_ = context;
    d->offscreen_ = options.offscreen;
    d->RefreshSize();
    return d;
}

Display::~Display() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::RefreshSize() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // When SDL reports no drawable size, one pixel per window point is assumed.
    if (dw <= 0 || dh <= 0) {
        dw = w;
        dh = h;
    }
    const ScreenMapping next({w, h}, {dw, dh});
    const bool changed = !(next.Window() == mapping_.Window()) || !(next.Drawable() == mapping_.Drawable());
    mapping_ = next;
    return changed;
}

double Display::RefreshHz() const {
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0;
}

bool Display::SetSwapInterval(bool wait) {
    const int want = wait ? 1 : 0;
    // The field starts at -2, matching neither 0 nor 1, so the first call reaches SDL; a repeat of
    // the last request does not.
    if (swapInterval_ == want) return true;
    swapInterval_ = want;
    return SDL_GL_SetSwapInterval(want) == 0;
}

void Display::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
