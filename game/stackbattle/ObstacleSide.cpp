/*
 * Picks the column an obstacle faces by its world x, reaching the squad through the registry, and
 * lets that column destroy a soldier of its own.
 */
#include "game/stackbattle/ObstacleSide.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stackbattle/HexInfo.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"
#include "game/stackbattle/StackInfoPlayerParent.h"

namespace game {

BaseStackControl* ColumnFacing(const engine::GameObject& obstacle) {
    ObjectManager* registry = ObjectManager::Instance();
    engine::GameObject* parent = registry ? registry->PlayerParent() : nullptr;
    StackInfoPlayerParent* squad = parent ? parent->GetComponent<StackInfoPlayerParent>() : nullptr;
    // Covers a missing registry, squad object or component; DestroySoldierFacing then returns
    // false.
    if (!squad) return nullptr;
    if (obstacle.transform().Position().x < HexInfo::kLeftSideX) return squad->StackControlLeft();
    return squad->StackControlRight();
}

bool DestroySoldierFacing(const engine::GameObject& obstacle, engine::GameObject& soldier) {
    BaseStackControl* column = ColumnFacing(obstacle);
    engine::Transform* parent = soldier.transform().Parent();
    // Only a direct child of the faced column qualifies, so a hex of the other column or one
    // without a parent is left alone and not counted by the wall.
    if (!column || !parent || &parent->gameObject() != &column->gameObject()) return false;
    column->DestroySoldier(&soldier);
    return true;
}

}  // namespace game
