#pragma once
// Puts a gem counter at the top-right corner of the view and a key counter at the top-left,
// 24 units in front of the main camera.

#include "engine/scene/Component.h"
#include "game/player/CollectTypes.h"

namespace game {

class ToCornerOfScreen : public engine::Component {
public:
    static constexpr float kDepth = 24;

    CollectibleType collectibleType = CollectibleType::Dollar;

    void Started() override;
};

}  // namespace game
