#pragma once
// A shake driven by three curves over its duration: the object's local position follows them,
// scaled, each axis flipped by a random sign when randomize is set, then returns to rest. The
// shake either stays level (no vertical part) or, with shakeY, is vertical only.

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class CamShake : public engine::Component {
public:
    std::vector<engine::AnimationKey> camShakeY, camShakeX, camShakeZ;
    bool randomize = false;
    float _time = 0.5f;

    // Only the duration is taken; the next DoShake runs that long.
    void Shake(float intensity, bool shakeY, float time);
    engine::Routine DoShake(float scale, bool shakeY);

    // Linear between keys, held past the ends; an empty curve reads 0.
    static float Evaluate(const std::vector<engine::AnimationKey>& curve, float t);
};

}  // namespace game
