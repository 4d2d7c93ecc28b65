#pragma once
// Lets content play one effect id (a stage event, a button) through the scene's effect player.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class MakeNoiseZuvo;

class PlaySound : public engine::Component {
public:
    int soundInd = 0;  // 0: none
    engine::Ref<MakeNoiseZuvo> makeNoise;

    void SetupP(MakeNoiseZuvo* mn);
    void PlaySoundFX(int id);
    void PlayMySound();
};

}  // namespace game
