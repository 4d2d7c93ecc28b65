/*
 * Sizes and labels the boss from its power and plays out the duel it wins. SetPunch starts the
 * animation and times the slow motion and the camera's part; PunchPlayer, run separately at the
 * blow, turns the king into a loose ragdoll and schedules the defeat. The later steps hang on
 * delayed routines, which fetch the objects they need when they fire.
 */
#include "game/stackbattle/EnemyCollider.h"

#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text3D.h"
#include "game/camera/CameraMovement.h"
#include "game/level/GameManager.h"
#include "game/stackbattle/AfterDelay.h"
#include "game/stackbattle/KingController.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/ui/UIManager.h"

namespace game {

ZUVO_COMPONENT(EnemyCollider, engine::Component) {
    t.Field("anim", &EnemyCollider::anim);
    t.Field("enemyPower", &EnemyCollider::enemyPower);
    t.Field("enemyPowerText", &EnemyCollider::enemyPowerText);
    t.Method("SetPunch", &EnemyCollider::SetPunch);
    t.Method("PunchPlayer", &EnemyCollider::PunchPlayer);
}

void EnemyCollider::Started() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (ObjectManager* registry = ObjectManager::Instance()) kingObject = registry->KingObject();
    // The default power of 75 adds 3, for a scale of 4.7; SizeFor gives the same sum and must stay
    // in step.
    enemyScale = enemyPower * kScalePerPower;
    transform().SetLocalScale(engine::Vec3(kBaseScale + enemyScale));
    if (engine::Text3D* label = enemyPowerText.Get()) {
        // A stream prints the float 75 as "75", where std::to_string would give "75.000000".
        std::ostringstream text;
        text << enemyPower;
        label->SetText(text.str());
    }
    _gameManagerZuvo = world().FindFirst<GameManager>();
}

void EnemyCollider::SetPunch() {
    if (engine::Animator* animator = anim.Get()) animator->SetInteger("Punch", 1);
    StartRoutine(AfterDelay(KingController::kSlowMotionStart,
                            [this] { world().time().SetTimeScale(KingController::kSlowMotionScale); }));
    StartRoutine(AfterDelay(KingController::kSlowMotionEnd, [this] {
        ObjectManager* registry = ObjectManager::Instance();
        engine::GameObject* rig = registry ? registry->CameraMovement() : nullptr;
        engine::GameObject* king = kingObject.Get();
        // The king's child 1 is the ragdoll PunchPlayer throws, so the camera gets that; a king
        // with fewer than two children is passed itself.
        engine::GameObject* watched = king && king->transform().ChildCount() > 1 ? &king->transform().GetChild(1)->gameObject() : king;
        if (CameraMovement* camera = rig ? rig->GetComponent<CameraMovement>() : nullptr) camera->PunchTime(watched, false);
        // Outside the camera check, so normal speed returns even when no camera is found.
        world().time().SetTimeScale(1);
    }));
}

void EnemyCollider::PunchPlayer() {
    engine::GameObject* king = kingObject.Get();
    KingController* controller = king ? king->GetComponent<KingController>() : nullptr;
    engine::GameObject* ragdoll = king && king->transform().ChildCount() > 1 ? &king->transform().GetChild(1)->gameObject() : nullptr;
    // Stopped first, since the animator would go on posing the body that physics is about to move.
    if (controller && controller->anim) controller->anim->SetEnabled(false);
    if (ragdoll) {
        const engine::Vec3 forward(0, 0, 1), up(0, 1, 0);
        for (engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>(true)) {
            body->isKinematic = false;
            body->detectCollisions = true;
            // Grows with the boss's power: at 75 each body gets 4000 up (2500 + 1500) and 12500
            // towards -z (5000 + 7500).
            body->AddForce(up * 2500.0f - forward * 5000.0f + (up * 0.4f - forward * 2.0f) * enemyPower * 50.0f);
            body->drag = 1;
        }
    }
    if (controller && controller->deathMat)
        if (engine::MeshRenderer* mesh = controller->Look()) mesh->SetSharedMaterial(controller->deathMat);
    ObjectManager* registry = ObjectManager::Instance();
    if (engine::GameObject* score = registry ? registry->ScoreObject() : nullptr) score->SetActive(false);
    if (engine::Text3D* label = enemyPowerText.Get()) label->gameObject().SetActive(false);
    StartRoutine(AfterDelay(kGameOverDelay, [this] {
        GameManager* manager = _gameManagerZuvo.Get();
        if (!manager) return;
        manager->NoteEndCause("duel lost");
        if (manager->_gameUIManager) manager->_gameUIManager->GameOver(0);
    }));
    // Held as a Ref and asked again after 5 s, when the ragdoll may be gone.
    engine::Ref<engine::GameObject> ragdollRef(ragdoll);
    StartRoutine(AfterDelay(kFreezeDelay, [ragdollRef] {
        if (engine::GameObject* root = ragdollRef.Get())
            for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>(true)) body->isKinematic = true;
    }));
}

void EnemyCollider::WriteRunStats(nlohmann::json& run) const {
    run["enemyPower"] = enemyPower;
}

}  // namespace game
