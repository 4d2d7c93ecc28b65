// libFuzzer entry for whole content folders; see tests/fuzz/FuzzTargets.h.

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ContentFolder(data, size);
    return 0;
}
