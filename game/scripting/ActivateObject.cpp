/*
 * Switches a list of objects off at creation and back on when ActivateObjects is called, skipping
 * empty references.
 */
#include "game/scripting/ActivateObject.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(ActivateObject, engine::Component) {
    t.Field("objects", &ActivateObject::objects);
    t.Field("animator", &ActivateObject::animator);
    t.Method("ActivateObjects", &ActivateObject::ActivateObjects);
}

void ActivateObject::Created() {
    for (const auto& ref : objects)
        if (engine::GameObject* o = ref.Get()) o->SetActive(false);
}

void ActivateObject::ActivateObjects() {
    for (const auto& ref : objects)
        if (engine::GameObject* o = ref.Get()) o->SetActive(true);
    // Fired after the activation, so an animator on one of these objects is already active.
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger("anim");
}

}  // namespace game
