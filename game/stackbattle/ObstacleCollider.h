#pragma once
// A numbered block on the track. Bullets count its number down; at 0 it falls and the column on
// its side gets new soldiers, one per started ten of its first number. Half-way down it glows
// red. A block that gets through to a hand costs the king its remaining number. A boss block
// shrinks every thirty hits and, once small enough, slides across the track; the finish block
// of a boss level hands the finish over to the king when it falls.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/stackbattle/BulletTarget.h"

namespace engine {
class Text3D;
}

namespace game {

class FinishLineCollider;
class GameManager;
class GameManagerHelper;
class KingController;
class ObjectManager;
class StackInfoPlayerParent;

class ObstacleCollider : public BulletTarget {
public:
    static constexpr float kFinishDelay = 1;
    static constexpr int kShrinkEvery = 30;
    static constexpr float kShrinkTime = 0.5f;
    static constexpr float kShrinkFloor = 1.5f;
    static constexpr float kSlideX = 2;
    static constexpr float kSlideTime = 2;

    int index = 6;
    int defaultIndexCount = 0;
    engine::Ref<engine::Text3D> textMesh;
    engine::Ref<StackInfoPlayerParent> stackInfoPlayerParent;
    engine::Ref<GameManagerHelper> gameManager;
    bool isBoos = false;
    bool isFinishObstacle = false;
    bool isBoosAcitve = false;
    float scaleHelper = 1;
    float scaleMovingValue = 150;
    float scaleValueX = 1;
    engine::Ref<FinishLineCollider> finishLineCollider;
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<KingController> kingController;
    engine::Ref<GameManager> _gameManagerZuvo;

    // Soldiers a block starting at this number rewards.
    static int RewardFor(int startNumber);

    void Started() override;
    void BulletHit(engine::GameObject& bullet) override;
    void TriggerEnter(engine::Collider& other) override;
    void BoosMove();
    bool ShotDown() const { return shotDown_; }
    // Where a sliding boss block is heading (its local x), once it has started.
    float SlideToX() const { return slideToX_; }

private:
    void Touched_(engine::GameObject& o);
    void MarkHalfWay_();
    void ShotDown_();
    void ShowIndex_();
    bool shotDown_ = false;
    bool reachedHand_ = false;
    float slideToX_ = 0;
};

}  // namespace game
