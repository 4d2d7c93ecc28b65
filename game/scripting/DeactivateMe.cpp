/*
 * Hides its object later: DeactivateMeProc returns at once, and the routine it starts does the
 * switching when the delay has passed.
 */
#include "game/scripting/DeactivateMe.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace game {

ZUVO_COMPONENT(DeactivateMe, engine::Component) {
    t.Method("DeactivateMeProc", &DeactivateMe::DeactivateMeProc);
}

void DeactivateMe::DeactivateMeProc(float delay) {
    StartRoutine(DeactivateIE(delay));
}

engine::Routine DeactivateMe::DeactivateIE(float delay) {
    co_await engine::Wait(delay);
    gameObject().SetActive(false);
}

}  // namespace game
