#pragma once
// Holds the floating-text template and where popups appear; popups are made by their users.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class FloatingTextController : public engine::Component {
public:
    engine::Ref<engine::GameObject> popupText;
    engine::Ref<engine::GameObject> transformx;
};

}  // namespace game
