/*
 * Counts bullet hits on a numbered cylinder and, when the count runs out, either swaps it for a
 * pickup or topples it and its dominoes. Bullet field reports and physics triggers meet in one
 * touch handler, which tells bullets from soldiers by tag. The toppling is a chain of tweens, tip
 * then fall, each step begun by the completion of the one before. NextDomino releases the row one
 * piece at a time from the list built at start.
 */
#include "game/stackbattle/CylinderObstacleCollider.h"

#include <string>

#include "engine/loop/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text3D.h"
#include "game/audio/VibrationController.h"
#include "game/level/GameManager.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/stackbattle/DominoInfo.h"
#include "game/stackbattle/HitFlash.h"
#include "game/stackbattle/IObstacle.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/ObstacleRemains.h"
#include "game/stackbattle/ObstacleSide.h"

namespace game {

ZUVO_COMPONENT(CylinderObstacleCollider, engine::Component) {
    t.Field("index", &CylinderObstacleCollider::index);
    t.Field("textMesh", &CylinderObstacleCollider::textMesh);
    t.Field("isLastObstacle", &CylinderObstacleCollider::isLastObstacle);
    t.Method("NextDomino", &CylinderObstacleCollider::NextDomino);
}

void CylinderObstacleCollider::Started() {
    gameManagerZuvo = world().FindFirst<GameManager>();
    startScale = transform().LocalScale().x;
    objectManager = ObjectManager::Instance();
    if (textMesh) textMesh->SetText(std::to_string(index));
    if (ObjectManager* registry = objectManager.Get()) collectibleObject = registry->CollectibleObject();
    // Cleared first, so a repeated start does not list the row twice. Without a parent the list
    // stays empty and NextDomino does nothing.
    dominoList.clear();
    if (engine::Transform* group = transform().Parent())
        for (int k = 1; k < group->ChildCount(); ++k) dominoList.emplace_back(&group->GetChild(k)->gameObject());
}

void CylinderObstacleCollider::BulletHit(engine::GameObject& bullet) {
    Touched_(bullet);
}

void CylinderObstacleCollider::TriggerEnter(engine::Collider& other) {
    Touched_(other.gameObject());
}

void CylinderObstacleCollider::Touched_(engine::GameObject& o) {
    if (IObstacle* bullet = o.GetComponent<IObstacle>()) bullet->CrashObstacle();
    if (o.CompareTag("Bullet") && !isDied) {
        // With index 6 the label runs 5, 4, 3, 2, 1, 0 and the sixth bullet calls ShotDown_.
        --index;
        if (textMesh) textMesh->SetText(std::to_string(index));
        if (HitFlash* flash = GetComponent<HitFlash>()) flash->Play();
        if (index <= 0) ShotDown_();
    }
    if (o.CompareTag("Hex")) DestroySoldierFacing(gameObject(), o);
}

void CylinderObstacleCollider::ShotDown_() {
    isDied = true;
    // The label keeps its 0; the number itself stays above it so no later hit counts again.
    index = 1;
    if (isLastObstacle) {
        const engine::Vec3 at = transform().Position();
        gameObject().SetActive(false);
        if (engine::GameObject* pickup = collectibleObject.Get())
            LeavePickup(world(), *pickup, at, engine::Vec3(0, -0.9f, 4));
        return;
    }
    GameManager* manager = gameManagerZuvo.Get();
    if (manager && manager->_zuvoPrefab && manager->_zuvoPrefab->vibrationController)
        manager->_zuvoPrefab->vibrationController->Vibrate(engine::HapticPreset::LightImpact);
    // Switched off before the tip, so the box no longer meets bullets or soldiers while the
    // cylinder goes over.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    world()
        .tweens()
        .RotateLocalEuler(transform(), engine::Vec3(kTipAngle, 0, 0), kTipTime)
        .OnComplete([this] { Fall_(); });
}

void CylinderObstacleCollider::Fall_() {
    // The first domino is released as the fall begins, not when it ends 0.3 s later.
    NextDomino();
    world()
        .tweens()
        .RotateLocalEuler(transform(), engine::Vec3(kFallAngle, 0, 0), kFallTime)
        .OnComplete([this] {
            if (transform().ChildCount() > 0) FadeBody(world(), transform().GetChild(0)->gameObject(), kFallTime);
            for (int k = 1; k <= 2 && k < transform().ChildCount(); ++k) transform().GetChild(k)->gameObject().SetActive(false);
        });
}

void CylinderObstacleCollider::NextDomino() {
    if (dominoIndex >= static_cast<int>(dominoList.size())) return;
    // For a row of three, dominoIndex 0 and 1 give false and 2 gives true; a fourth call returns
    // above.
    const bool last = dominoIndex == static_cast<int>(dominoList.size()) - 1;
    engine::GameObject* domino = dominoList[static_cast<size_t>(dominoIndex)].Get();
    // Moved on before the domino is told to fall, so a call back into NextDomino finds the next
    // one. A missing domino still uses up its turn.
    ++dominoIndex;
    if (DominoInfo* info = domino ? domino->GetComponent<DominoInfo>() : nullptr) info->RotateDomino(last);
}

}  // namespace game
