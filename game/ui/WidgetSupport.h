#pragma once
// What the settings and counter widgets share: the saved record, a haptic and an effect sound.

#include "engine/loop/World.h"
#include "engine/scene/Component.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/VibrationController.h"
#include "game/shell/GameDatas.h"
#include "game/shell/ZuvoPrefab.h"

namespace game::widgets {

// The context a widget keeps, found on first need.
inline ZuvoPrefab* Context(const engine::Component& user, engine::Ref<ZuvoPrefab>& kept) {
    if (!kept) kept = ZuvoPrefab::FindFor(user);
    return kept.Get();
}

inline GameDatas* SavedRecord(const engine::Component& user, engine::Ref<ZuvoPrefab>& kept) {
    ZuvoPrefab* context = Context(user, kept);
    return context && context->gameData ? context->gameData.get() : nullptr;
}

inline void Haptic(const engine::Component& user, engine::Ref<ZuvoPrefab>& kept,
                   engine::HapticPreset preset) {
    ZuvoPrefab* context = Context(user, kept);
    if (context && context->vibrationController)
        context->vibrationController->Vibrate(preset);
    else
        user.world().services().haptics().Preset(preset);
}

inline void PlaySfx(const engine::Component& user, engine::Ref<MakeNoiseZuvo>& kept, int id) {
    if (!kept) kept = user.world().FindFirst<MakeNoiseZuvo>(true);
    if (kept) kept->PlaySFX(id);
}

}  // namespace game::widgets
