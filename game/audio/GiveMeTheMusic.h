#pragma once
// One looping music track per stage. The same track carries on across stages; EndMusic fades it
// out and lets the next PlayMusic start it again from the top. The run report names the first
// track the level started ("musicTrack"; null while none has).

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/audio/StageMusic.h"
#include "game/level/RunStats.h"

namespace game {

class ZuvoPrefab;

class GiveMeTheMusic : public engine::Component, public RunStatsSource {
public:
    static constexpr float kFadeRate = 0.35f;  // fraction of the volume per second after EndMusic

    std::vector<stageMusic> stageMusics;
    engine::Ref<engine::AudioSource> audioSource;
    bool musicEnd = false;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;
    float currentVolume = 0;
    int stageMusicIndGlobal = 0;

    void PlayMusic(int stageMusicInd);
    void EndMusic();

    void Created() override;
    void Frame() override;

    void WriteRunStats(nlohmann::json& run) const override;

private:
    // The stage entry's track, or null when index is outside stageMusics.
    const musicClass* Track_(int index) const;

    std::string firstTrack_;
    bool started_ = false;
};

}  // namespace game
