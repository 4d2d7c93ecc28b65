/*
 * Registers the voice's effect id with reflection as "_id".
 */
#include "game/audio/AudioTag.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(AudioTag, engine::Component) {
    t.Field("_id", &AudioTag::_id);
}

}  // namespace game
