// The window module's entry point, looked up by name when the executable loads the module.

#include "app/WindowModule.h"
#include "app/WindowRun.h"

extern "C" {

bool zuvo_run_window(const app::AppOptions* options, const std::string* contentDir, std::string* why,
                     int* exitCode) {
    const std::optional<int> code = app::RunWindow(*options, *contentDir, why);
    if (code) *exitCode = *code;
    return code.has_value();
}

}  // extern "C"
