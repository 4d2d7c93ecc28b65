/*
 * Registers the text names of the animation clock modes for reflection.
 */
#include "engine/anim/UpdateMode.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_ENUM(AnimUpdateMode, "Normal", "UnscaledTime");

}  // namespace engine
