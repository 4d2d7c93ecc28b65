/*
 * Breaking sets a flag before it deactivates the whole game object, so repeated calls change
 * nothing further.
 */
#include "game/finish/X1X2Target.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace game {

ZUVO_COMPONENT(X1X2Target, engine::Component) {
    t.Field("broken", &X1X2Target::broken);
    t.Method("Break", &X1X2Target::Break);
}

void X1X2Target::Break() {
    if (broken) return;
    broken = true;
    gameObject().SetActive(false);
}

}  // namespace game
