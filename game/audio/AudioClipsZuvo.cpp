/*
 * Registers the fields of a numbered sound with reflection under fixed string names, including
 * lastPlayed, which changes at run time.
 */
#include "game/audio/AudioClipsZuvo.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_RECORD(AudioClipsZuvo) {
    t.Field("name", &AudioClipsZuvo::name);
    t.Field("id", &AudioClipsZuvo::id);
    t.Field("volume", &AudioClipsZuvo::volume);
    t.Field("pitch", &AudioClipsZuvo::pitch);
    t.Field("loop", &AudioClipsZuvo::loop);
    t.Field("lastPlayed", &AudioClipsZuvo::lastPlayed);
    t.Field("clip", &AudioClipsZuvo::clip);
}

}  // namespace game
