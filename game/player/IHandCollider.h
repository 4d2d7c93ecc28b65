#pragma once
// A hand of the squad that an obstacle reaches: it pulls the obstacle in, and the king pays the
// obstacle's remaining number.

namespace engine {
class GameObject;
}

namespace game {

class IHandCollider {
public:
    virtual ~IHandCollider() = default;
    virtual void CrashHand(engine::GameObject* newObject, int obstacleIndex) = 0;
};

}  // namespace game
