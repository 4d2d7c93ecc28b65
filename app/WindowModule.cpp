#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace app {

namespace {

using RunWindowFn = decltype(&zuvo_run_window);

// The module beside the running executable; kept loaded until the process ends.
void* LoadModule(std::string* why) {
    static void* handle = nullptr;
    if (handle) return handle;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path =
        (ec ? std::filesystem::path(ZUVO_WINDOW_MODULE) : exe.parent_path() / ZUVO_WINDOW_MODULE).string();
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && why) {
        const char* error = dlerror();
        *why = "cannot load the window module: " + std::string(error ? error : path);
    }
    return handle;
}

}  // namespace

std::optional<int> RunInWindow(const AppOptions& options, const std::string& contentDir, std::string* why) {
    void* module = LoadModule(why);
    if (!module) return std::nullopt;
    auto run = reinterpret_cast<RunWindowFn>(dlsym(module, "zuvo_run_window"));
    if (!run) {
        if (why) *why = "the window module has no entry point";
        return std::nullopt;
    }
    int exitCode = 2;
    if (!run(&options, &contentDir, why, &exitCode)) return std::nullopt;
    return exitCode;
}

}  // namespace app

#if defined(__SANITIZE_ADDRESS__)
// SDL's desktop session connection (D-Bus), made inside the module, is never freed by the
// library itself; the leak checker takes its suppressions from the executable.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
