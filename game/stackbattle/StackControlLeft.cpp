/*
 * Waits one second at the finish line, then deactivates the left hand if it can still be found.
 */
#include "game/stackbattle/StackControlLeft.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(StackControlLeft, BaseStackControl) {}

void StackControlLeft::SendHexToCenter() {
    StartRoutine(AfterIE(kHandAwayDelay, [this] {
        if (engine::GameObject* hand = leftHandObject.Get()) hand->SetActive(false);
    }));
}

}  // namespace game
