#pragma once
// A music track and the stage entry that names it.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

struct musicClass {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
};

struct stageMusic {
    std::string name;
    musicClass music;
};

}  // namespace game
