#pragma once
// Whether there is a desktop to open windows on. Header-only, so a program can ask before it
// loads any window library.

#include <cstdlib>

namespace engine {

inline bool DesktopAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

}  // namespace engine
