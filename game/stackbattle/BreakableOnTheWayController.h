#pragma once
// A breakable prop by the track with a health counter on its label. Hits wear it down; at 0 it
// breaks with a sound and a camera shake, and a gem tied to it becomes collectable.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Text3D;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

class BreakableOnTheWayController : public engine::Component {
public:
    static constexpr int kLastHitSound = 104;
    static constexpr int kBreakSound = 102;
    static constexpr float kShakeTime = 0.5f;
    static constexpr float kShakeScale = 0.6f;

    engine::Ref<GameManager> _gameManager;
    int _state = 0;  // 0 standing, 1 broken
    engine::Ref<engine::Text3D> textLabel3D;
    int _id = 0;
    int _health = 1;
    int _healthStarted = 0;
    int _lifeCount = 0;
    engine::Transform* _myTransform = nullptr;
    bool hasGem = false;
    float gemYPos = 2;
    bool hasCoin = false;
    float coinYPos = 2;
    bool isFinalObject = false;
    bool canTakeDamage = true;
    int damageCount = 0;
    engine::Ref<engine::GameObject> _connectedGem, _connectedCoin;
    int rewardThrowForceX = 150, rewardThrowForceY = 200, rewardThrowForceZ = 150;

    bool Broken() const { return _state == 1; }

    void Created() override;
    void Started() override;
    void Hit(int damage);

private:
    void ShowHealth_();
    void PlaySound_(int id);
};

}  // namespace game
