#pragma once
// Keeps to the middle of the track at the followed object's height and distance along it.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class FollowAnObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> followObject;

    void Frame() override;
};

}  // namespace game
