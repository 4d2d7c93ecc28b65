#pragma once
// One numbered sound of a player's list: its clips and how they are played.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

struct AudioClipsZuvo {
    std::string name;  // label for designers
    int id = 0;        // what callers pass
    float volume = 1;
    float pitch = 1;  // below 0.1 plays at 1
    bool loop = false;
    int lastPlayed = 0;  // index of the clip played last (run time)
    std::vector<std::shared_ptr<engine::AudioClip>> clip;
};

}  // namespace game
