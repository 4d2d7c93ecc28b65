#pragma once
// A finish line: whatever crosses it and reacts to a finish line is told. In the stack battle the
// finish obstacle, once shot down, also calls FinishLineTrigger, which switches the line off and
// sends the king on his finish move.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class ObjectManager;
class StackControlLeft;
class StackControlRight;

class FinishLineCollider : public engine::Component {
public:
    engine::Ref<ObjectManager> objectManager;
    // The king; taken from the registry when first activated unless content names it.
    engine::Ref<engine::GameObject> kingObject;
    engine::Ref<StackControlLeft> stackControlLeft;
    engine::Ref<StackControlRight> stackControlRight;

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
    void FinishLineTrigger();
};

}  // namespace game
