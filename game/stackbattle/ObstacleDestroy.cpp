/*
 * Switches its object off when called through IObstacle, as ObstacleCollider does on non-hand
 * contacts it survives.
 */
#include "game/stackbattle/ObstacleDestroy.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace game {

ZUVO_COMPONENT(ObstacleDestroy, engine::Component) {
    t.Method("CrashObstacle", &ObstacleDestroy::CrashObstacle);
}

void ObstacleDestroy::CrashObstacle() {
    gameObject().SetActive(false);
}

}  // namespace game
