#pragma once
// The interface template may leave any widget out; these act on the ones that are there.

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace game::widgets {

inline void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

template <class C>
void SetObjectActive(const engine::Ref<C>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

inline void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

inline void Trigger(const engine::Ref<engine::Animator>& animator, const std::string& name) {
    if (animator) animator->SetTrigger(name);
}

}  // namespace game::widgets
