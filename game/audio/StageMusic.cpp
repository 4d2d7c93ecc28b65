/*
 * Registers the track and the stage entry that nests it, so reflection can reach both.
 */
#include "game/audio/StageMusic.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_RECORD(musicClass) {
    t.Field("clip", &musicClass::clip);
    t.Field("volume", &musicClass::volume);
}

ZUVO_RECORD(stageMusic) {
    t.Field("name", &stageMusic::name);
    t.Field("music", &stageMusic::music);
}

}  // namespace game
