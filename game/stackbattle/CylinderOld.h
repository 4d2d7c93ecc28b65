#pragma once
// The plain numbered cylinder, without dominoes: shot down, it slides away and vanishes (the
// level's last one leaves a hex pickup). It knocks soldiers of its side out of their column.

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

class CylinderOld : public BulletTarget {
public:
    engine::Ref<GameManager> gameManagerZuvo;
    int index = 6;
    engine::Ref<engine::Text3D> textMesh;
    engine::Ref<StackInfoPlayerParent> stackInfoPlayerParent;
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<engine::GameObject> collectibleObject;
    bool isLastObstacle = false;

    void Started() override;
    void BulletHit(engine::GameObject& bullet) override;
    void TriggerEnter(engine::Collider& other) override;

private:
    void Touched_(engine::GameObject& o);
};

}  // namespace game
