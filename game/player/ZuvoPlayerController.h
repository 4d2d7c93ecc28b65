#pragma once
// The runner character: start-of-level reset, per-frame upkeep (constant world scale, developer
// keys), the course triggers it runs through ("Cam", "ST", "CP") and the animation commands
// other components give it. Steering itself is done by ZuvoInput::SwipeController. The money
// chain it drags (ZuvoPlayerChain.cpp) and its endings and set-backs (ZuvoPlayerOutcomes.cpp)
// are in their own files.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/camera/CamSetup.h"
#include "game/level/RunStats.h"
#include "game/player/CollectTypes.h"
#include "game/player/ICollectible.h"
#include "game/player/IDoor.h"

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
class VirtualCamera;
}  // namespace engine

namespace game {

class GameManager;

class ZuvoPlayerController : public engine::Component,
                             public IDoor,
                             public ICollectible,
                             public RunStatsSource {
public:
    // The chain holds at most this many elements (indexes 0..49).
    static constexpr int kMaxChain = 50;
    static constexpr double kQueueSpacing = 0.007;
    static constexpr int kMoneySound = 67;
    static constexpr int kFallSound = 26;
    static constexpr int kRollValue = 10;  // coins a money roll is worth
    static constexpr int kDoorRolls = 3;   // rolls a door adds or takes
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
    // Holds the head and the pre-placed chain elements; Setup puts them back into the lists.
    engine::Ref<engine::GameObject> dollarChainHolder;
    int activeBodyPartId = 0;
    // The most elements the chain held at once in this level.
    int longestChain = 0;
    engine::Ref<engine::Text3D> dollarCountText;
    int currentOrderId = 0;
    engine::Ref<engine::SplineFollower> splineFollower;
    // How the follow rig frames a failure in a level without a fail camera of its own.
    CamSetup failCamSetup = DefaultFailCamSetup();
    engine::Vec3 playerVelocity{0, 0, 0};
    bool groundedPlayer = false;
    float jumpHeight = 6;
    float gravityValue = -9.81f;

    static CamSetup DefaultFailCamSetup();

    // Start-of-level reset, called by the game manager once it has found the runner.
    void Setup();

    void GotoRunning();
    void GotoIdle();
    void Dance();
    void Run(float speed);
    void Stop();
    // Shows the spear the runner carries into the multiplier finish (a pickup on the course).
    void TakeSpear();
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

    // Pickups ------------------------------------------------------------------------------
    // A pickup was taken by one of the runner's colliders.
    void Collect(CollectibleType type, engine::Vec3 position);
    void CollectibleCrash() override;  // a coin
    void DoorCrash(bool status) override;

    // Money chain (ZuvoPlayerChain.cpp) -----------------------------------------------------
    void ActivateBodyPart(bool follow);
    void ActivateOneChild(bool follow);
    void DeactivateBodyPart();
    void DeactivateOneChild();
    void DetachBodyPart();
    void UpdateQueue(bool increase);
    engine::Routine WaitFOrSplineIE();
    engine::Routine UpdateQueueIE(engine::GameObject* child, int i, engine::GameObject* previousChild,
                                  engine::GameObject* activeFirst);
    engine::Routine UpdateQueue2IE(engine::GameObject* child, int i, engine::GameObject* previousChild,
                                   engine::GameObject* activeFirst);
    engine::Routine SetSpeedIE(float speed);
    // Fails the level once no element is left in the chain.
    void CheckFinished();

    // Outcomes (ZuvoPlayerOutcomes.cpp) -----------------------------------------------------
    void PlayerSmash();
    void PlayerFall(float moveForwardSpeedDividerLocal);
    void PlayerFallFinal();
    void PlayerJump();
    void WaterTouched();
    void OnUnpinned();
    // Knocked down by a soft post: the runner falls where it stands and gets up to run on.
    void KnockDown();
    void PlayerEndedSuccess();
    void OpenFailCam();
    void OpenX1X2Cam();
    void OpenSuccessCam();

    void WriteRunStats(nlohmann::json& run) const override;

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
    // Chain
    void TakeChainFromHolder_();
    void FollowDollarEngine();
    void ShowChainCount_();
    engine::SplineFollower* FollowerOf_(engine::GameObject* element) const;
    engine::SplineFollower* RelinkChainFollower_(size_t i);
    // Outcomes
    void PlayerDeath(bool stopPlayer);
    void Unpin_();
    void StopRunning_();
    void Fail_(const char* cause);
    engine::Routine WaterFallIE();
    engine::Routine PlayerFallIE(float divider);
    engine::Routine PlayerFallFinalIE();
    engine::Routine GetWell();
    void SwitchCamera_(engine::VirtualCamera* outgoing, engine::VirtualCamera* incoming);
    void SlowDown_();
    // The follow camera stays above the ground looking down at the fall.
    void CameraWatchesFall_();

    void IgnoreOwnRagdoll_();
    void KeepWorldScale_();
    void DeveloperKeys_();
    void FailFromKey_(const char* line);
    GameManager* Manager_();

    // The body's kinematic flag and constraints before a cut scene took it.
    std::optional<std::pair<bool, engine::RigidbodyConstraints>> bodyBeforeCutScene_;
    std::optional<bool> rootMotionBeforeCutScene_;
    bool falling_ = false;
    bool knockedDown_ = false;
    // The follower of each element of dollarChildObjects, found once: the chain's offsets are
    // eased every frame. Looked up again where the list no longer holds the same object.
    struct ChainLink {
        engine::GameObject* element = nullptr;
        engine::Ref<engine::SplineFollower> follower;
    };
    std::vector<ChainLink> chainFollowers_;
};

}  // namespace game
