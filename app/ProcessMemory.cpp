/*
 * Scans the kernel's status text for the VmHWM line and returns its kB figure, or 0 when none is
 * found.
 */
#include "app/ProcessMemory.h"

#include <fstream>
#include <string>

namespace app {

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace app
