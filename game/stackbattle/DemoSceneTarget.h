#pragma once
// A target for a demonstration scene: hit, it bursts in a random colour and jumps elsewhere in
// its area.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/stackbattle/BulletTarget.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class DemoSceneTarget : public BulletTarget {
public:
    static constexpr int kBurst = 30;

    float minX = -5, maxX = 8, minY = -4, maxY = 4;
    engine::Ref<engine::ParticleEffect> hitEffect;

    void BulletHit(engine::GameObject& bullet) override;
    void TriggerEnter(engine::Collider& other) override;

private:
    engine::Routine HitIE();
};

}  // namespace game
