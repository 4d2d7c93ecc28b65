/*
 * Lowers its object into the ground in a routine: it waits, freezes the puppets beneath it, slides
 * down and finally deactivates the object. The first GFX entry supplies the starting place, while
 * the object carrying this component is the one moved.
 */
#include "game/effects/Flicker.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(Flicker, engine::Component) {
    t.Field("GFX", &Flicker::GFX);
    t.Field("Duration", &Flicker::Duration);
    t.Field("flickerSpeedStart", &Flicker::flickerSpeedStart);
    t.Field("flickerSpeedEnd", &Flicker::flickerSpeedEnd);
    t.Method("FlickerCoroutine", &Flicker::FlickerCoroutine);
}

void Flicker::FlickerCoroutine(float delay) {
    StartRoutine(SinkIE(delay));
}

engine::Routine Flicker::SinkIE(float delay) {
    co_await engine::Wait(delay);
    engine::GameObject* reference = GFX.empty() ? nullptr : GFX.front().Get();
    // With no usable GFX entry, the object itself is the reference.
    if (!reference) reference = &gameObject();
    // A limp body stops being simulated, or the ground would hold it up.
    for (engine::Puppet* puppet : gameObject().GetComponentsInChildren<engine::Puppet>()) puppet->Freeze();
    const engine::Vec3 start = reference->transform().Position();
    // Only the height changes in the goal; x and z are those the reference has once the delay is
    // over.
    const engine::Vec3 goal(start.x, kSinkDepth, start.z);
    float t = 0;
    while (t < 1) {
        co_await engine::NextFrame();
        t += time().DeltaTime() * kSinkRate;
        // Lerp from the reference's current place, as it may still be settling.
        engine::GameObject* now = GFX.empty() ? nullptr : GFX.front().Get();
        const engine::Vec3 from = now ? now->transform().Position() : start;
        // t gains 0.25 per second, so from height 1 the object is at -1 after two seconds. The
        // clamp makes the last step land on the goal.
        transform().SetPosition(from + (goal - from) * std::clamp(t, 0.0f, 1.0f));
    }
    gameObject().SetActive(false);
}

}  // namespace game
