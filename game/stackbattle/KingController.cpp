/*
 * Runs the king's power number and the two ways his level can end. Power changes come in through
 * the three update methods, and UpdateKingPower leads to GameFailedNow once nothing is left. At
 * the finish, CrashFinishLine moves and grows him, TriggerEnter compares him with the boss, and
 * Punch throws the boss and schedules the stage end. Started collects the shared references from
 * the ObjectManager, and the other methods check them for null at each use, so a scene lacking one
 * skips that effect. Delayed steps run as routines on this component.
 */
#include "game/stackbattle/KingController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text3D.h"
#include "game/camera/CameraMovement.h"
#include "game/level/GameManager.h"
#include "game/level/GameManagerHelper.h"
#include "game/player/PlayerMovement.h"
#include "game/stackbattle/AfterDelay.h"
#include "game/stackbattle/EnemyCollider.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/ObstacleCollider.h"
#include "game/ui/UIManager.h"

namespace game {

// The references to the boss, the squad and the camera rig are not listed here, since Started
// fills them from the registry.
ZUVO_COMPONENT(KingController, engine::Component) {
    t.Field("textMesh", &KingController::textMesh);
    t.Field("kingPower", &KingController::kingPower);
    t.Field("addForceValue", &KingController::addForceValue);
    t.Field("deathMat", &KingController::deathMat);
    t.Method("GameStarted", &KingController::GameStarted);
    t.Method("CrashFinishLine", &KingController::CrashFinishLine);
    t.Method("PunchEnemyCollider", &KingController::PunchEnemyCollider);
    t.Method("Punch", &KingController::Punch);
    t.Method("GameFailedNow", &KingController::GameFailedNow);
}

namespace {
// A null root is accepted, so callers can pass a missing ragdoll or a boss that has since gone.
void SetBodiesKinematic(engine::GameObject* root, bool kinematic) {
    if (!root) return;
    for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>(true)) body->isKinematic = kinematic;
}
}  // namespace

// Start ----------------------------------------------------------------------------------------

void KingController::Started() {
    gameManager = GameManagerHelper::Instance();
    _gameManagerZuvo = world().FindFirst<GameManager>();
    ShowPower_();
    anim = GetComponent<engine::Animator>();
    objectManager = ObjectManager::Instance();
    if (ObjectManager* registry = objectManager.Get()) {
        enemy = registry->EnemyObject();
        cameraMovement = registry->CameraMovement();
        playerParent = registry->PlayerParent();
    }
    // Waits for the level's start signal to enable the animator.
    if (GameManagerHelper* helper = gameManager.Get()) helper->GameStart.Add(*this, [this] { GameStarted(); });
}

void KingController::GameStarted() {
    if (engine::Animator* animator = anim.Get()) animator->SetEnabled(true);
}

// Power ----------------------------------------------------------------------------------------

void KingController::UpdateKingPower(int newPower) {
    kingPower -= newPower;
    if (kingPower <= 0) {
        kingPower = 0;
        GameFailedNow();
    }
    ShowPower_();
}

// Moves the power by one and stops at 0. It does not call GameFailedNow, so the collapse is left
// to UpdateKingPower.
void KingController::UpdateKingPowerNewSoldier(bool isPlus) {
    if (isPlus)
        ++kingPower;
    else if (kingPower > 0)
        --kingPower;
    ShowPower_();
}

void KingController::UpdateFinishKingPower(int newPower) {
    kingPower += newPower;
    ShowPower_();
}

void KingController::ShowPower_() {
    if (engine::Text3D* label = textMesh.Get()) label->SetText(std::to_string(kingPower));
}

void KingController::SetStatus_(int status) {
    if (engine::Animator* animator = anim.Get()) animator->SetInteger("Status", status);
}

// The registry hands out the rig's game object, so the component is looked up on it at each call.
CameraMovement* KingController::Camera_() const {
    engine::GameObject* rig = cameraMovement.Get();
    return rig ? rig->GetComponent<CameraMovement>() : nullptr;
}

engine::MeshRenderer* KingController::Look() const {
    if (auto* own = GetComponent<engine::MeshRenderer>()) return own;
    return transform().ChildCount() > 0 ? transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>()
                                        : nullptr;
}

// Null when there are fewer than two children; SetKinematic then has no effect.
engine::GameObject* KingController::Ragdoll_() const {
    return transform().ChildCount() > 1 ? &transform().GetChild(1)->gameObject() : nullptr;
}

// Meeting the boss -------------------------------------------------------------------------------

void KingController::TriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Enemy")) return;
    // The meeting happens once.
    if (auto* capsule = other.gameObject().GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);

    engine::GameObject* boss = enemy.Get();
    EnemyCollider* rival = boss ? boss->GetComponent<EnemyCollider>() : nullptr;
    // A boss without an EnemyCollider also falls to the king's branch. At 30 against 30 he wins;
    // at 31 against 30 the boss does.
    if (rival && rival->EnemyPower() > static_cast<float>(kingPower)) {
        SetStatus_(4);
        rival->SetPunch();
    } else {
        // Equal powers go to the king.
        PunchEnemyCollider();
    }
    engine::GameObject* squad = playerParent.Get();
    if (PlayerMovement* mover = squad ? squad->GetComponent<PlayerMovement>() : nullptr) mover->StopRun();
    // Runs after either outcome, so the status 4 set above lasts 0.3 s before it is replaced.
    StartRoutine(AfterDelay(kStatusDelay, [this] { SetStatus_(1); }));
}

void KingController::SlowMotionPunch_(engine::GameObject* cameraTarget, bool isFlyEnemy) {
    engine::Ref<engine::GameObject> targetRef(cameraTarget);
    // Both delays start counting now, not one after the other: the slowdown comes at 0.7 and ends
    // at 1.0. The time scale belongs to the whole world, so its reset stands outside the camera
    // check and happens even without a camera.
    StartRoutine(AfterDelay(kSlowMotionStart, [this] { world().time().SetTimeScale(kSlowMotionScale); }));
    StartRoutine(AfterDelay(kSlowMotionEnd, [this, targetRef, isFlyEnemy] {
        if (CameraMovement* camera = Camera_()) camera->PunchTime(targetRef.Get(), isFlyEnemy);
        world().time().SetTimeScale(1);
    }));
}

void KingController::PunchEnemyCollider() {
    engine::GameObject* boss = enemy.Get();
    // The camera is given the boss's second child when there is one, otherwise the boss itself.
    engine::GameObject* flying = boss && boss->transform().ChildCount() > 1 ? &boss->transform().GetChild(1)->gameObject() : boss;
    SlowMotionPunch_(flying, true);
}

void KingController::Punch() {
    if (CameraMovement* camera = Camera_()) camera->StartRoutine(camera->Shake(-1));
    engine::GameObject* boss = enemy.Get();
    if (boss) {
        const engine::Vec3 euler = boss->transform().LocalEulerAngles();
        // Tips the boss to a pitch of 20 while keeping his present yaw and roll.
        world().tweens().RotateLocalEuler(boss->transform(), engine::Vec3(20, euler.y, euler.z), 0.3f);
        // The animator goes off before the bodies are released, so it no longer poses the limbs
        // that physics is about to move.
        if (auto* bossAnim = boss->GetComponent<engine::Animator>()) bossAnim->SetEnabled(false);
        const float power = static_cast<float>(kingPower);
        const engine::Vec3 forward(0, 0, 1), up(0, 1, 0);
        for (engine::Rigidbody* body : boss->GetComponentsInChildren<engine::Rigidbody>(true)) {
            // Has to come before AddForce, because a kinematic body does not respond to forces.
            body->isKinematic = false;
            // A fixed push plus a share that grows with power. With addForceValue 60 and power 40,
            // forward is 5000 + 2 * 60 * 40 = 9800 and up is 2500 + 0.4 * 60 * 40 = 3460, applied
            // to every body.
            body->AddForce(forward * 5000.0f + up * 2500.0f + (forward * 2.0f + up * 0.4f) * addForceValue * power);
        }
    }
    ObjectManager* registry = objectManager.Get();
    if (engine::GameObject* effect = registry ? registry->PunchParticle() : nullptr) effect->SetActive(true);
    StartRoutine(AfterDelay(kWinDelay, [this] {
        if (GameManager* manager = _gameManagerZuvo.Get()) manager->StageEndNewAfterTime();
    }));
    engine::Ref<engine::GameObject> bossRef(boss);
    // Comes 3 s after the stage end above, and holds a Ref because the boss may be gone by then.
    StartRoutine(AfterDelay(kEnemyFreezeDelay, [bossRef] { SetBodiesKinematic(bossRef.Get(), true); }));
}

// Power exhausted --------------------------------------------------------------------------------

void KingController::GameFailedNow() {
    engine::GameObject* squad = playerParent.Get();
    if (PlayerMovement* mover = squad ? squad->GetComponent<PlayerMovement>() : nullptr) mover->StopRun();
    GameManager* manager = _gameManagerZuvo.Get();
    // Only the first collapse ends the level; later calls at 0 find it already over.
    GameManagerHelper* helper = gameManager.Get();
    // Read before GameFail is invoked, as the failure itself may mark the game finished. Without a
    // helper the level counts as still running.
    const bool alreadyOver = helper && helper->IsGameFinish();
    if (!alreadyOver) {
        // Noted ahead of GameFail, so the cause is already recorded when its listeners run.
        if (manager) manager->NoteEndCause("king down");
        if (helper) helper->GameFail.Invoke();
        if (manager && manager->_gameUIManager) manager->_gameUIManager->GameOver(0);
    }
    // From here on the collapse itself plays, whether or not the level was already over.
    if (CameraMovement* camera = Camera_()) camera->SetTarget(&gameObject());
    if (engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
    if (deathMat) {
        if (engine::MeshRenderer* mesh = Look()) {
            // The tween changes this material's color alone, over one second; deathMat supplies
            // the target color and is not put on the mesh. The captured pointer keeps the material
            // alive until the tween ends.
            std::shared_ptr<engine::Material> own = mesh->material();
            if (own) {
                world().tweens().ColorTo(
                    *mesh, [own] { return own->color; }, [own](engine::Color c) { own->color = c; }, deathMat->color, 1);
            }
        }
    }
    ObjectManager* registry = objectManager.Get();
    if (engine::GameObject* score = registry ? registry->ScoreObject() : nullptr) score->SetActive(false);
    // Releases the ragdoll once the animator is off, lets it fall for 2 s, then freezes it where
    // it lies.
    SetKinematic(false);
    StartRoutine(AfterDelay(kFreezeDelay, [this] { SetKinematic(true); }));
}

void KingController::SetKinematic(bool status) {
    SetBodiesKinematic(Ragdoll_(), status);
}

// Finish move ------------------------------------------------------------------------------------

void KingController::CrashFinishLine() {
    engine::GameObject* squad = playerParent.Get();
    // The finish spot is child 5, so the squad needs at least six children; with fewer, he neither
    // moves nor grows.
    if (!squad || squad->transform().ChildCount() <= 5) return;
    // A position local to the squad, used below as the king's own local position.
    const engine::Vec3 spot = squad->transform().GetChild(5)->LocalPosition();
    world()
        .tweens()
        .MoveLocal(transform(), spot, kFinishMoveTime)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::PhysicsStep)
        .OnComplete([this] {
            StartRoutine(AfterDelay(kGrowDelay, [this] {
                // The power is read here, about 0.9 s after the finish block was hit, so points
                // added meanwhile count. A power of 100 grows him to 2.5 + 1.5 = 4.
                world().tweens().Scale(transform(), engine::Vec3(FinishScale(kingPower)), kGrowTime);
                if (engine::GameObject* ragdoll = Ragdoll_())
                    for (engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>(true))
                        body->detectCollisions = false;
            }));
        });
}

void KingController::WriteRunStats(nlohmann::json& run) const {
    run["kingPower"] = kingPower;
    // Felled blocks are switched off, so they are counted here rather than by themselves.
    int felled = 0;
    for (const ObstacleCollider* block : world().FindAll<ObstacleCollider>(true)) felled += block->ShotDown() ? 1 : 0;
    run["blocksFelled"] = felled;
}

}  // namespace game
