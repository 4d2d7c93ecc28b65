#pragma once
// One of the squad's two hands between the columns. An obstacle that gets through to a hand is
// swallowed: the hand swings, pulls it to the middle in front of the squad, and the king loses
// the obstacle's remaining number; a king who survives it gets angry.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/player/IHandCollider.h"

namespace game {

class KingController;
class ObjectManager;
class StackControlLeft;
class StackControlRight;

class HandCollider : public engine::Component, public IHandCollider {
public:
    static constexpr float kPullTime = 0.5f;
    static constexpr float kPullAhead = 3;
    static constexpr float kShrinkTime = 0.3f;
    static constexpr float kStatusDelay = 0.05f;
    static constexpr float kAngryTime = 1;

    bool isLeft = false;
    engine::Ref<StackControlLeft> stackControlLeft;
    engine::Ref<StackControlRight> stackControlRight;
    engine::Ref<KingController> kingController;
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<engine::GameObject> angryParticle;

    void Started() override;
    void CrashHand(engine::GameObject* newObject, int obstacleIndex) override;

private:
    void Swallowed_(engine::GameObject* newObject, int obstacleIndex);
};

}  // namespace game
