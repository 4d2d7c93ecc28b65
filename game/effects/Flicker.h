#pragma once
// Sinks a dead body into the ground: after a delay the object slides from where its first
// listed part stands down to height -3 over four seconds, then switches itself off.

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class Flicker : public engine::Component {
public:
    static constexpr float kSinkDepth = -3;
    static constexpr float kSinkRate = 0.25f;  // of the way per second

    std::vector<engine::Ref<engine::GameObject>> GFX;  // the first one is the reference
    float Duration = 0.75f;
    float flickerSpeedStart = 15;
    float flickerSpeedEnd = 35;

    void FlickerCoroutine(float delay);

private:
    engine::Routine SinkIE(float delay);
};

}  // namespace game
