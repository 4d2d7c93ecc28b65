/*
 * Fires a gate's effects once: Celebrate latches its flag, then switches on each cannon that still
 * resolves and plays the particle effects beneath it.
 */
#include "game/level/FinishCelebration.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleEffect.h"

namespace game {

ZUVO_COMPONENT(FinishCelebration, engine::Component) {
    t.Field("cannons", &FinishCelebration::cannons);
    t.Field("celebrated", &FinishCelebration::celebrated);
    t.Method("Celebrate", &FinishCelebration::Celebrate);
}

void FinishCelebration::Celebrate() {
    if (celebrated) return;
    celebrated = true;
    for (const engine::Ref<engine::GameObject>& cannon : cannons) {
        engine::GameObject* effect = cannon.Get();
        if (!effect) continue;
        // Switched on before Play, so a cannon kept inactive until the win is active when its
        // bursts start.
        effect->SetActive(true);
        for (engine::ParticleEffect* burst : effect->GetComponentsInChildren<engine::ParticleEffect>(true)) burst->Play();
    }
}

}  // namespace game
