/*
 * Registers a component type with reflection and exposes no fields.
 */
#include "game/effects/PEDestoryTimed.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(PEDestoryTimed, engine::Component) {}

}  // namespace game
