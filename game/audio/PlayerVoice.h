#pragma once
// The runner's voice lines, one at a time: a line asked for while another is speaking is
// dropped, never queued.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/audio/AudioClipsZuvo.h"

namespace game {

class ZuvoPrefab;
class ZuvoPlayerController;

class PlayerVoice : public engine::Component {
public:
    std::vector<AudioClipsZuvo> AudioList;
    engine::Ref<engine::AudioSource> _source;
    float sfxVolume = 0.5f;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;
    engine::Ref<ZuvoPlayerController> _player;

    void Speech(int id);
    void StopTalking();

    void Created() override;
    void Frame() override;
};

}  // namespace game
