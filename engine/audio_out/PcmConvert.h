#pragma once
// A clip's samples in a layout the sound device takes: 8-bit unsigned or 16-bit signed,
// mono or stereo. Float samples are turned into 16-bit ones.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct DevicePcm {
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // 8 or 16
    int sampleRate = 0;
    std::vector<std::uint8_t> bytes;
};

// False with error when the clip has no samples loaded or a layout the device cannot take.
bool ConvertForDevice(const AudioClip& clip, DevicePcm& out, std::string* error);

}  // namespace engine
