#pragma once
// The runner character: start-of-level reset, per-frame upkeep (constant world scale, developer
// keys), the course triggers it runs through ("Cam", "ST", "CP") and the animation commands
// other components give it. Steering itself is done by ZuvoInput::SwipeController.

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class Collider;
class IkSolver;
class Puppet;
class PuppetBehaviour;
class Rigidbody;
class SplineFollower;
class Text3D;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

class ZuvoPlayerController : public engine::Component {
public:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // The "Cam" volume whose framing is in use; empty while the default framing is.
    engine::Ref<engine::GameObject> _camControllerTrigger;
    engine::Transform* _myTransform = nullptr;
    bool run = false;
    bool stopCharacter = false;
    float moveForwardSpeedDivider = 1;
    engine::Transform* _mainCameraTransform = nullptr;
    bool gameWillEnd = false;
    bool gameWillFail = false;
    bool touchedWater = false;
    engine::Ref<engine::Puppet> ragdollPuppet;
    engine::Ref<engine::PuppetBehaviour> puppetBehaviour;
    engine::Ref<engine::IkSolver> bodyIK;
    engine::Ref<engine::Animator> _ANIMATOR;
    bool unpinned = false;
    bool gameEnded = false;
    engine::Ref<engine::GameObject> x1X2Spear;
    bool _death = false;
    int hitCount = 0;
    bool isMoving = false;
    float moveSpeed = 0;
    std::vector<engine::Ref<engine::GameObject>> dollarChildObjects;
    std::vector<engine::Ref<engine::GameObject>> dollarChildObjectsActive;
    engine::Ref<engine::GameObject> dollarRollEngine;
    int activeBodyPartId = 0;
    engine::Ref<engine::Text3D> dollarCountText;
    int currentOrderId = 0;
    engine::Ref<engine::SplineFollower> splineFollower;
    engine::Vec3 playerVelocity{0, 0, 0};
    bool groundedPlayer = false;
    float jumpHeight = 6;
    float gravityValue = -9.81f;

    // Start-of-level reset, called by the game manager once it has found the runner.
    void Setup();

    void GotoRunning();
    void GotoIdle();
    void Dance();
    void Run(float speed);
    void Stop();
    void HandOpen();
    void HandClose();
    void SignOpen();
    void SignClose(int signTypeId);

    // Hand-over to and from a cut scene.
    void CutSceneEnter();
    void CutSceneExit();
    // A zombie reached the runner; the character itself is not affected.
    void ZombieEating(float angle);

    // The jump impulse: only stored in playerVelocity, nothing applies it to the character.
    void AddJumpVelocity();

    // The animator kept by Setup, or the one on this object before Setup has run.
    engine::Animator* CharacterAnimator();

    void Created() override;
    void Frame() override;
    void TriggerStay(engine::Collider& other) override;
    void TriggerExit(engine::Collider& other) override;

    // Bound by content (animation events, scene events); not called by other components.
    void ResetValues();
    void StartSpeech();

private:
    void IgnoreOwnRagdoll_();
    void KeepWorldScale_();
    void DeveloperKeys_();
    void FailFromKey_(const char* line);
    GameManager* Manager_();
};

}  // namespace game
