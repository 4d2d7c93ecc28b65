/*
 * Tips one domino through two chained local rotations and passes the fall along its row. When the
 * first rotation completes, its callback starts the second and, without waiting for it, asks the
 * cylinder for the next domino or leaves the pickup; the fade waits for the second to complete.
 */
#include "game/stackbattle/DominoInfo.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/stackbattle/CylinderObstacleCollider.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/ObstacleRemains.h"

namespace game {

ZUVO_COMPONENT(DominoInfo, engine::Component) {
    t.Field("angleX", &DominoInfo::angleX);
}

void DominoInfo::Started() {
    // The cylinder component is looked up on child 0 of this domino's parent, so that child has to
    // keep its place in the group.
    if (engine::Transform* group = transform().Parent(); group && group->ChildCount() > 0) {
        firtsObject = &group->GetChild(0)->gameObject();
        cylinderObstacleCollider = firtsObject->GetComponent<CylinderObstacleCollider>();
    }
    if (ObjectManager* registry = ObjectManager::Instance()) collectibleObject = registry->CollectibleObject();
}

void DominoInfo::RotateDomino(bool isLastDomino) {
    // Set before the tweens because the callback reads angleX only when the tip ends: 90 replaces
    // the default 70.
    if (isLastDomino) angleX = kLastAngle;
    fallen_ = true;
    world()
        .tweens()
        .RotateLocalEuler(transform(), engine::Vec3(CylinderObstacleCollider::kTipAngle, 0, 0),
                          CylinderObstacleCollider::kTipTime)
        .OnComplete([this, isLastDomino] {
            world()
                .tweens()
                .RotateLocalEuler(transform(), engine::Vec3(angleX, 0, 0), CylinderObstacleCollider::kFallTime)
                .OnComplete([this] {
                    if (transform().ChildCount() > 0) FadeBody(world(), transform().GetChild(0)->gameObject(), kFadeTime);
                });
            if (isLastDomino) {
                if (engine::GameObject* pickup = collectibleObject.Get())
                    LeavePickup(world(), *pickup, transform().Position(), engine::Vec3(0, 0, kPickupAhead));
            } else if (CylinderObstacleCollider* cylinder = cylinderObstacleCollider.Get()) {
                cylinder->NextDomino();
            }
        });
}

void DominoInfo::WriteRunStats(nlohmann::json& run) const {
    // Adds to what the run already holds, so dominoes sum: 2 recorded plus this fallen one gives
    // 3.
    run["dominoesFelled"] = run.value("dominoesFelled", 0) + (fallen_ ? 1 : 0);
}

}  // namespace game
