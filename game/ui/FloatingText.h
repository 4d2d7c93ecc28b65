#pragma once
// A popup text that removes itself when its animation has played. A text whose animator plays
// nothing is removed after fallbackLifetime instead, so none is left behind.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace game {

class FloatingText : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> damageText;
    float fallbackLifetime = 1;

    void Enabled() override;
    void SetText(std::string text);
};

}  // namespace game
