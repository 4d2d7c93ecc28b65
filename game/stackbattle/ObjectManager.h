#pragma once
// The stack battle's registry: the scene objects its components need to find each other (the
// squad, the king, the boss, the camera rig, the finish markers, a few effects and templates,
// the tap-to-shoot caption and the hex materials). Filled in the scene, read by the others
// when they first activate; it does no work of its own and owns nothing.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
}

namespace game {

class ObjectManager : public engine::Component {
public:
    // The live registry, or null before one is created.
    static ObjectManager* Instance();

    engine::Ref<engine::Camera> orthoCamera;
    engine::Ref<engine::GameObject> playerParent;
    engine::Ref<engine::GameObject> enemyObject;
    engine::Ref<engine::GameObject> cameraMovement;
    engine::Ref<engine::GameObject> kingObject;
    engine::Ref<engine::GameObject> angryParticle;
    engine::Ref<engine::GameObject> punchParticle;
    engine::Ref<engine::GameObject> cryParticle;  // template
    engine::Ref<engine::GameObject> scoreObject;
    engine::Ref<engine::GameObject> collectibleObject;  // template
    engine::Ref<engine::GameObject> finishObject;
    engine::Ref<engine::GameObject> finishPosTransform;
    engine::Ref<engine::GameObject> stackRightObject;
    engine::Ref<engine::GameObject> tapToShootObject;
    // Entry n - 1 is the look of hex number n.
    std::vector<std::shared_ptr<engine::Material>> hexMaterial;

    engine::Camera* OrthoCamera() const { return orthoCamera.Get(); }
    engine::GameObject* PlayerParent() const { return playerParent.Get(); }
    engine::GameObject* EnemyObject() const { return enemyObject.Get(); }
    engine::GameObject* CameraMovement() const { return cameraMovement.Get(); }
    engine::GameObject* KingObject() const { return kingObject.Get(); }
    engine::GameObject* AngryParticle() const { return angryParticle.Get(); }
    engine::GameObject* PunchParticle() const { return punchParticle.Get(); }
    engine::GameObject* CryParticle() const { return cryParticle.Get(); }
    engine::GameObject* ScoreObject() const { return scoreObject.Get(); }
    engine::GameObject* CollectibleObject() const { return collectibleObject.Get(); }
    engine::GameObject* FinishObject() const { return finishObject.Get(); }
    engine::GameObject* FinishPosTransform() const { return finishPosTransform.Get(); }
    engine::GameObject* StackRightObject() const { return stackRightObject.Get(); }
    engine::GameObject* TapToShootObject() const { return tapToShootObject.Get(); }
    const std::vector<std::shared_ptr<engine::Material>>& HexMaterial() const { return hexMaterial; }

    void Created() override;
};

}  // namespace game
