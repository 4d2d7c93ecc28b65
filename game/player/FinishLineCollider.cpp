#include "game/player/FinishLineCollider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IFinishLine.h"

namespace game {

ZUVO_COMPONENT(FinishLineCollider, engine::Component) {
    t.Field("kingObject", &FinishLineCollider::kingObject);
    t.Method("FinishLineTrigger", &FinishLineCollider::FinishLineTrigger);
}

void FinishLineCollider::TriggerEnter(engine::Collider& other) {
    if (auto* line = other.gameObject().GetComponent<IFinishLine>()) line->CrashFinishLine();
}

void FinishLineCollider::FinishLineTrigger() {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (engine::GameObject* king = kingObject.Get())
        if (auto* line = king->GetComponent<IFinishLine>()) line->CrashFinishLine();
}

}  // namespace game
