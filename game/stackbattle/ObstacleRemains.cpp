/*
 * Starts tweens on what a felled obstacle leaves and returns at once; the world's tween runner
 * carries them out.
 */
#include "game/stackbattle/ObstacleRemains.h"

#include <memory>

#include "engine/loop/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace game {

void FadeBody(engine::World& world, engine::GameObject& body, float delay) {
    auto* renderer = body.GetComponent<engine::MeshRenderer>();
    std::shared_ptr<engine::Material> own = renderer ? renderer->material() : nullptr;
    // A body without a renderer or material is left as it is.
    if (!own) return;
    world.tweens()
        .FadeTo(
            *renderer, [own] { return own->color; },
            [own](engine::Color c) {
                // Switched on the first colour write, not when the fade is requested, so the body
                // stays opaque until then.
                if (own->blendMode == engine::BlendMode::Opaque) own->SetBlendMode(engine::BlendMode::Fade);
                own->color = c;
            },
            kFadedAlpha, kFadeTime)
        .SetDelay(delay);
}

void LeavePickup(engine::World& world, const engine::GameObject& pickupTemplate, const engine::Vec3& position,
                 const engine::Vec3& offset) {
    engine::GameObject& pickup = world.Instantiate(pickupTemplate, position, engine::Quat(1, 0, 0, 0));
    engine::Transform& t = pickup.transform();
    auto& tweens = world.tweens();
    tweens.Move(t, position + offset, 0.2f);
    // Read before the pulse begins, as the size to return to.
    const engine::Vec3 size = t.LocalScale();
    engine::Ref<engine::GameObject> ref(&pickup);
    // Doubles between 0.1 and 0.25 seconds, then takes 0.6 more to shrink back, unless the pickup
    // was destroyed in between.
    tweens.Scale(t, size * 2.0f, 0.15f).SetDelay(0.1f).OnComplete([&world, ref, size] {
        if (engine::GameObject* p = ref.Get()) world.tweens().Scale(p->transform(), size, 0.6f);
    });
}

}  // namespace game
