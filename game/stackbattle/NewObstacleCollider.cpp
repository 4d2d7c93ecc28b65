/*
 * Sorts trigger contacts by tag: a bullet is switched off, and a hex is destroyed if it stands in
 * the column this wall faces. Those losses are counted and added to the run's stats.
 */
#include "game/stackbattle/NewObstacleCollider.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "game/stackbattle/ObstacleSide.h"

namespace game {

ZUVO_COMPONENT(NewObstacleCollider, engine::Component) {}

void NewObstacleCollider::BulletHit(engine::GameObject& bullet) {
    if (bullet.CompareTag("Bullet")) bullet.SetActive(false);
}

void NewObstacleCollider::TriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag("Bullet")) {
        BulletHit(o);
    } else if (o.CompareTag("Hex")) {
        if (DestroySoldierFacing(gameObject(), o)) ++soldiersDestroyed;
    }
}

void NewObstacleCollider::WriteRunStats(nlohmann::json& run) const {
    // Adds to the value already there, so walls with 2 and 3 losses report 5 together.
    run["soldiersLostToWalls"] = run.value("soldiersLostToWalls", 0) + soldiersDestroyed;
}

}  // namespace game
