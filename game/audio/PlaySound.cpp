/*
 * Forwards effect ids to a MakeNoiseZuvo, either given through SetupP or found in the world on
 * first use.
 */
#include "game/audio/PlaySound.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/MakeNoiseZuvo.h"

namespace game {

ZUVO_COMPONENT(PlaySound, engine::Component) {
    t.Field("soundInd", &PlaySound::soundInd);
    t.Field("makeNoise", &PlaySound::makeNoise);
    t.Method("PlaySoundFX", &PlaySound::PlaySoundFX);
    t.Method("PlayMySound", &PlaySound::PlayMySound);
}

void PlaySound::SetupP(MakeNoiseZuvo* mn) {
    makeNoise = mn;
}

// A failed search is repeated on the next call, so the player may appear later; until then
// requests do nothing.
void PlaySound::PlaySoundFX(int id) {
    if (!makeNoise) makeNoise = world().FindFirst<MakeNoiseZuvo>(true);
    if (makeNoise) makeNoise->PlaySFX(id);
}

void PlaySound::PlayMySound() {
    if (soundInd == 0) return;
    PlaySoundFX(soundInd);
}

}  // namespace game
