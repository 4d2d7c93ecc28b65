#pragma once
// Approaches a point 32 units below the followed object by at most `interested` units a frame,
// after all other per-frame work has moved it.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class FollowObject : public engine::Component {
public:
    static constexpr float kBelow = 32;

    engine::Ref<engine::GameObject> following;
    float interested = 1;

    void LateFrame() override;
};

}  // namespace game
