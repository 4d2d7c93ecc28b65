#pragma once
// The stack battle's finish line: whatever crosses it and reacts to a finish line is told. In a
// boss level the finish block switches it off and sends the king to his spot instead.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class KingController;
class ObjectManager;
class StackControlLeft;
class StackControlRight;

class FinishLineCollider : public engine::Component {
public:
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<KingController> kingController;
    engine::Ref<StackControlLeft> stackControlLeft;
    engine::Ref<StackControlRight> stackControlRight;

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
    // The finish block of a boss level is down: the line is off and the king takes his spot.
    void FinishLineTrigger();
};

}  // namespace game
