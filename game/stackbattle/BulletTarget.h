#pragma once
// Something the guns' bullets hit. Bullets are no physics bodies: the bullet field tests them
// against the trigger collider on each target's object and reports a bullet once as it enters.
// A target joins its world's field when it is created and leaves it when it is destroyed; a
// target that needs more at those hooks calls these first.

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class BulletTarget : public engine::Component {
public:
    void Created() override;
    void Destroyed() override;
    virtual void BulletHit(engine::GameObject& bullet) = 0;
};

}  // namespace game
