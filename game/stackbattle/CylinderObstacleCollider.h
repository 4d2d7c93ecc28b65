#pragma once
// A numbered cylinder at the head of a row of dominoes. Bullets count it down; at 0 it tips over
// and starts its row falling, one domino every tenth of a second. The level's last cylinder
// instead vanishes and leaves a hex pickup. Until it falls it knocks soldiers of its side out
// of their column.
//
// The cylinder is child 0 of its group; the group's other children are its dominoes in falling
// order. Its own child 0 is its body, children 1 and 2 its label.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/stackbattle/BulletTarget.h"

namespace engine {
class Text3D;
}

namespace game {

class GameManager;
class GameManagerHelper;
class ObjectManager;
class StackInfoPlayerParent;

class CylinderObstacleCollider : public BulletTarget {
public:
    static constexpr float kTipTime = 0.1f;
    static constexpr float kTipAngle = 20;
    static constexpr float kFallTime = 0.3f;
    static constexpr float kFallAngle = 70;

    engine::Ref<GameManager> gameManagerZuvo;
    int index = 6;
    engine::Ref<engine::Text3D> textMesh;
    engine::Ref<StackInfoPlayerParent> stackInfoPlayerParent;
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<engine::GameObject> collectibleObject;
    bool isDied = false;
    bool isLastObstacle = false;
    int dominoIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> dominoList;
    float startScale = 1;

    void Started() override;
    void BulletHit(engine::GameObject& bullet) override;
    void TriggerEnter(engine::Collider& other) override;
    void NextDomino();

private:
    void Touched_(engine::GameObject& o);
    void ShotDown_();
    void Fall_();
};

}  // namespace game
