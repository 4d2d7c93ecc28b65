/*
 * Exposes CallRateUs by name with an empty body, so calls have no effect.
 */
#include "game/shell/RateUs.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(RateUs, engine::Component) {
    t.Method("CallRateUs", &RateUs::CallRateUs);
}

void RateUs::CallRateUs() {}

}  // namespace game
