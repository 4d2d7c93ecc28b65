#pragma once
// A finish line: whatever reaches it and implements IFinishLine is told. FinishLineTrigger is
// the stack battle's way in: the line switches off and tells the king (the IFinishLine on
// kingObject).

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class FinishLineCollider : public engine::Component {
public:
    engine::Ref<engine::GameObject> kingObject;

    void FinishLineTrigger();
    void TriggerEnter(engine::Collider& other) override;
};

}  // namespace game
