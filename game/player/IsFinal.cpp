/*
 * Registers the isFinal flag, which is the component's entire content.
 */
#include "game/player/IsFinal.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(IsFinal, engine::Component) {
    t.Field("isFinal", &IsFinal::isFinal);
}

}  // namespace game
