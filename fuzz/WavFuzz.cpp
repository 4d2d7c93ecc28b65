// libFuzzer entry for the WAV reader; see tests/fuzz/FuzzTargets.h.

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Wav(data, size);
    return 0;
}
