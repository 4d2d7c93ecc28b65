/*
 * Reports a finish to IFinishLine in two ways: TriggerEnter tells the object that physically
 * entered, and FinishLineTrigger tells the king directly, wherever he stands. Started resolves the
 * king first, because the two stack controls are found through his parent.
 */
#include "game/player/FinishLineCollider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/player/IFinishLine.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"

namespace game {

ZUVO_COMPONENT(FinishLineCollider, engine::Component) {
    t.Field("kingObject", &FinishLineCollider::kingObject);
    t.Method("FinishLineTrigger", &FinishLineCollider::FinishLineTrigger);
}

void FinishLineCollider::Started() {
    objectManager = ObjectManager::Instance();
    // A king named by content wins; the registry is asked when that reference is empty.
    if (!kingObject && objectManager) kingObject = objectManager->KingObject();
    engine::GameObject* king = kingObject.Get();
    engine::Transform* squad = king ? king->transform().Parent() : nullptr;
    if (squad && squad->ChildCount() > 1) {
        // The sides are told apart by sibling order: child 0 of the king's parent is searched for
        // the left control and child 1 for the right, so reordering the squad's children leaves
        // these references empty.
        stackControlLeft = squad->GetChild(0)->gameObject().GetComponent<StackControlLeft>();
        stackControlRight = squad->GetChild(1)->gameObject().GetComponent<StackControlRight>();
    }
}

void FinishLineCollider::TriggerEnter(engine::Collider& other) {
    if (IFinishLine* crossing = other.gameObject().GetComponent<IFinishLine>()) crossing->CrashFinishLine();
}

void FinishLineCollider::FinishLineTrigger() {
    // The box goes off before the king is told, so his run across the line does not enter this
    // trigger and report the finish again.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (engine::GameObject* king = kingObject.Get())
        if (auto* line = king->GetComponent<IFinishLine>()) line->CrashFinishLine();
}

}  // namespace game
