/*
 * Counts bullets against a numbered cylinder and removes it when the number reaches 0. Contacts
 * from the bullet field and from physics triggers run through one handler, which does the whole
 * job from label to removal. The last obstacle is switched off on the spot and leaves a pickup;
 * the others slide along z first.
 */
#include "game/stackbattle/CylinderOld.h"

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
#include "game/stackbattle/AfterDelay.h"
#include "game/stackbattle/HitFlash.h"
#include "game/stackbattle/IObstacle.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/ObstacleRemains.h"
#include "game/stackbattle/ObstacleSide.h"

namespace game {

ZUVO_COMPONENT(CylinderOld, engine::Component) {
    t.Field("index", &CylinderOld::index);
    t.Field("textMesh", &CylinderOld::textMesh);
    t.Field("isLastObstacle", &CylinderOld::isLastObstacle);
}

void CylinderOld::Started() {
    gameManagerZuvo = world().FindFirst<GameManager>();
    objectManager = ObjectManager::Instance();
    if (ObjectManager* registry = objectManager.Get()) collectibleObject = registry->CollectibleObject();
    if (textMesh) textMesh->SetText(std::to_string(index));
}

void CylinderOld::BulletHit(engine::GameObject& bullet) {
    Touched_(bullet);
}

void CylinderOld::TriggerEnter(engine::Collider& other) {
    Touched_(other.gameObject());
}

void CylinderOld::Touched_(engine::GameObject& o) {
    if (IObstacle* bullet = o.GetComponent<IObstacle>()) bullet->CrashObstacle();
    if (o.CompareTag("Hex")) DestroySoldierFacing(gameObject(), o);
    // Only bullets go past this line; a soldier's touch ends here without lowering the number.
    if (!o.CompareTag("Bullet")) return;
    --index;
    if (textMesh) textMesh->SetText(std::to_string(index));
    if (HitFlash* flash = GetComponent<HitFlash>()) flash->Play();
    if (index > 0) return;
    index = 1;
    GameManager* manager = gameManagerZuvo.Get();
    // Comes before the branch below, so the last obstacle vibrates too.
    if (manager && manager->_zuvoPrefab && manager->_zuvoPrefab->vibrationController)
        manager->_zuvoPrefab->vibrationController->Vibrate(engine::HapticPreset::LightImpact);
    if (isLastObstacle) {
        const engine::Vec3 at = transform().Position();
        gameObject().SetActive(false);
        if (engine::GameObject* pickup = collectibleObject.Get()) LeavePickup(world(), *pickup, at, engine::Vec3(0, -0.9f, 4));
        return;
    }
    // Children 1 and 2 go after 0.1 s, inside the 0.3 s slide, while child 0 stays on to its end.
    // The count check lets a cylinder with fewer children pass.
    StartRoutine(AfterDelay(0.1f, [this] {
        for (int k = 1; k <= 2 && k < transform().ChildCount(); ++k) transform().GetChild(k)->gameObject().SetActive(false);
    }));
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    engine::Transform& t = transform();
    // Only z is changed, on a position read afresh each time, so the slide does not hold x and y
    // to old values. A cylinder at z 40 ends at 42 and is then switched off.
    world()
        .tweens()
        .To([&t] { return t.Position().z; },
            [&t](float z) {
                engine::Vec3 p = t.Position();
                p.z = z;
                t.SetPosition(p);
            },
            t.Position().z + 2, 0.3f)
        .SetTarget(gameObject())
        .OnComplete([this] { gameObject().SetActive(false); });
}

}  // namespace game
