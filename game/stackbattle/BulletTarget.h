#pragma once
// Something the guns' bullets hit. Bullets are no physics bodies: the bullet field tests them
// against the trigger collider on each target's object and reports a bullet once as it enters.

namespace engine {
class GameObject;
}

namespace game {

class BulletTarget {
public:
    virtual ~BulletTarget() = default;
    virtual void BulletHit(engine::GameObject& bullet) = 0;
};

}  // namespace game
