/*
 * Plays numbered effects on a set of audio sources made in advance. Make fills two parallel lists,
 * so one index names both a voice's source and its tag. Play walks the entries with the wanted id,
 * has Choose find a voice for each and loads that voice with a clip. The tag remembers which id a
 * voice is serving, which is how a repeated effect finds its own voice while it still sounds.
 */
#include "game/audio/VoicePool.h"

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "engine/services/Services.h"

namespace game {

engine::GameObject& MakeVoice(engine::Component& owner) {
    engine::World& world = owner.world();
    engine::GameObject* voice = nullptr;
    if (world.assets().HasContent()) {
        std::string error;
        if (engine::GameObject* t = world.assets().Template(kVoiceTemplate, &error))
            voice = &world.Instantiate(*t, &owner.gameObject());
        else
            world.services().log().Log("cannot create \"" + std::string(kVoiceTemplate) + "\": " + error);
    }
    // Also reached when content exists but the template could not be had, so the caller gets an
    // object either way.
    if (!voice) {
        voice = &world.CreateObject(kVoiceTemplate, &owner.gameObject());
        voice->AddComponent<engine::AudioSource>().playOnAwake = false;
        voice->AddComponent<AudioTag>();
    }
    voice->transform().SetLocalPosition({0, 0, 0});
    return *voice;
}

int PickClip(AudioClipsZuvo& entry, engine::Random& random) {
    const int count = static_cast<int>(entry.clip.size());
    if (count == 0) return -1;
    if (count == 1) return 0;
    // Starting from lastPlayed makes the loop draw at least once. With three clips and lastPlayed
    // 1, it draws again until 0 or 2 comes up.
    int pick = entry.lastPlayed;
    while (pick == entry.lastPlayed) pick = random.Range(0, count);
    entry.lastPlayed = pick;
    return pick;
}

void VoicePool::Make(engine::Component& owner, int count) {
    // A mistyped count in content must not make millions of objects; no effect needs more.
    if (count > kMaxVoices) {
        owner.world().services().log().Log(owner.gameObject().Path() + ": " + std::to_string(count) +
                                           " voices asked for, " + std::to_string(kMaxVoices) + " made");
        count = kMaxVoices;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject& voice = MakeVoice(owner);
        // Both lists grow by one per voice, whatever the lookup finds, so that an index keeps
        // meaning the same voice in each.
        sources.emplace_back(voice.GetComponent<engine::AudioSource>());
        tags.emplace_back(voice.GetComponent<AudioTag>());
    }
}

bool VoicePool::Busy(size_t i) const {
    engine::AudioSource* s = sources[i].Get();
    return s && s->IsPlaying();
}

size_t VoicePool::Choose(int id, const std::vector<size_t>& taken) {
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i] || std::find(taken.begin(), taken.end(), i) != taken.end()) continue;
        AudioTag* tag = i < tags.size() ? tags[i].Get() : nullptr;
        if (!Busy(i)) {
            if (tag) tag->_id = id;
            return i;
        }
        // The scan takes the first voice that fits. With voice 0 still playing id 7 and voice 1
        // idle, a request for 7 restarts voice 0, while a request for 5 goes to voice 1.
        if (tag && tag->_id == id) {
            sources[i]->Stop();
            return i;
        }
    }
    return 0;
}

void VoicePool::Play(std::vector<AudioClipsZuvo>& list, int id, float sfxVolume,
                     const AudioSettings& settings, engine::Random& random) {
    if (id == 0 || !settings.soundOn || sources.empty()) return;
    // Entries sharing an id are layers of one effect: none of them may cut another off.
    std::vector<size_t> taken;
    for (AudioClipsZuvo& entry : list) {
        // Skipping entries without clips also keeps PickClip's -1 from being used as an index
        // below.
        if (entry.id != id || entry.clip.empty()) continue;
        const size_t i = Choose(id, taken);
        taken.push_back(i);
        engine::AudioSource* source = sources[i].Get();
        if (!source) continue;
        source->volume = entry.volume * sfxVolume * settings.soundFXVolume;
        source->loop = entry.loop;
        // A pitch under 0.1, such as 0, plays at normal pitch. Slow motion then halves the result:
        // 1.2 becomes 0.6.
        float pitch = entry.pitch < 0.1f ? 1.0f : entry.pitch;
        if (settings.slowMotion) pitch *= 0.5f;
        source->pitch = pitch;
        source->clip = entry.clip[static_cast<size_t>(PickClip(entry, random))];
        source->Play();
    }
}

void VoicePool::Frame(bool soundOn) {
    if (!soundOn) {
        StopAll();
        return;
    }
    for (size_t i = 0; i < sources.size() && i < tags.size(); ++i)
        if (!Busy(i) && tags[i]) tags[i]->_id = -1;
}

void VoicePool::StopAll() {
    for (auto& s : sources)
        if (s) s->Stop();
}

}  // namespace game
