/*
 * A hit, whether it comes as a direct bullet call or as a trigger contact, starts the same
 * routine, which emits a randomly coloured burst where the target stands and then moves it to a
 * random point inside the min/max rectangle.
 */
#include "game/stackbattle/DemoSceneTarget.h"

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(DemoSceneTarget, engine::Component) {
    t.Field("minX", &DemoSceneTarget::minX);
    t.Field("maxX", &DemoSceneTarget::maxX);
    t.Field("minY", &DemoSceneTarget::minY);
    t.Field("maxY", &DemoSceneTarget::maxY);
    t.Field("hitEffect", &DemoSceneTarget::hitEffect);
}

void DemoSceneTarget::BulletHit(engine::GameObject& /*bullet*/) {
    StartRoutine(HitIE());
}

void DemoSceneTarget::TriggerEnter(engine::Collider& /*other*/) {
    StartRoutine(HitIE());
}

engine::Routine DemoSceneTarget::HitIE() {
    engine::Random& random = world().random();
    if (engine::ParticleEffect* effect = hitEffect.Get()) {
        effect->transform().SetPosition(transform().Position());
        effect->startColor = engine::Color(random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f), 1);
        effect->Emit(kBurst);
    }
    // The effect was placed at the old position above, so the burst stays behind when the target
    // jumps a frame later; z is set to 0.
    co_await engine::NextFrame();
    transform().SetPosition(engine::Vec3(random.Range(minX, maxX), random.Range(minY, maxY), 0));
}

}  // namespace game
