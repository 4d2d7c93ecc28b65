/*
 * Polls the connection every frame and switches its own object off once connected.
 */
#include "game/shell/InternetCheck.h"

#include "engine/reflect/Reflect.h"
#include "game/shell/Utilitiess.h"

namespace game {

ZUVO_COMPONENT(InternetCheck, engine::Component) {}

void InternetCheck::Frame() {
    if (Utilitiess::InternetStatus()) gameObject().SetActive(false);
}

}  // namespace game
