#pragma once
// The stack battle's finish line: whatever crosses it and reacts to a finish line is told.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ObjectManager;
class StackControlLeft;
class StackControlRight;

class FinishLineCollider : public engine::Component {
public:
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<StackControlLeft> stackControlLeft;
    engine::Ref<StackControlRight> stackControlRight;

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
};

}  // namespace game
