#pragma once
// Connects the fade animation's events to the fade component.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class Black;

class BlackAnimatorEvent : public engine::Component {
public:
    engine::Ref<Black> black;

    void ActivateLoadingIndicator();
    void DeActivateLoadingIndicator();
    void GoToScene();
};

}  // namespace game
