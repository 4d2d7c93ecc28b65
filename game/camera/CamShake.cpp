/*
 * Moves the object's local position along three curves, one per axis, then puts it back at zero.
 * Shake stores the duration, and DoShake, run as a routine, reads it once at its start and samples
 * the curves through Evaluate every frame.
 */
#include "game/camera/CamShake.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(CamShake, engine::Component) {
    t.Field("camShakeY", &CamShake::camShakeY);
    t.Field("camShakeX", &CamShake::camShakeX);
    t.Field("camShakeZ", &CamShake::camShakeZ);
    t.Field("randomize", &CamShake::randomize);
    t.Field("_time", &CamShake::_time);
}

float CamShake::Evaluate(const std::vector<engine::AnimationKey>& curve, float t) {
    if (curve.empty()) return 0;
    if (t <= curve.front().time) return curve.front().value.x;
    if (t >= curve.back().time) return curve.back().value.x;
    // Keys must be in ascending time. The returns above leave t strictly between the first and
    // last key, so both next and the key before it exist. Keys at 0 and 1 with values 0 and 10
    // give 2.5 at t = 0.25.
    auto next = std::upper_bound(curve.begin(), curve.end(), t,
                                 [](float time, const engine::AnimationKey& k) { return time < k.time; });
    const engine::AnimationKey& b = *next;
    const engine::AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    return a.value.x + (b.value.x - a.value.x) * (span > 0 ? (t - a.time) / span : 1.0f);
}

void CamShake::Shake(float /*intensity*/, bool /*shakeY*/, float time) {
    _time = time;
}

engine::Routine CamShake::DoShake(float scale, bool shakeY) {
    engine::Random& random = world().random();
    auto sign = [&random] { return random.Range(0, 2) == 0 ? -1.0f : 1.0f; };
    float sx = sign(), sy = sign(), sz = sign();
    // A zero sign removes its axis when the signs are multiplied in under randomize.
    if (shakeY)
        sx = sz = 0;
    else
        sy = 0;
    // A duration of 0 would never advance.
    const float duration = _time;
    float t = 0;
    while (duration > 0 && t < duration) {
        engine::Vec3 offset(Evaluate(camShakeX, t), Evaluate(camShakeY, t), Evaluate(camShakeZ, t));
        offset *= scale;
        if (randomize) offset *= engine::Vec3(sx, sy, sz);
        transform().SetLocalPosition(offset);
        t += time().DeltaTime() / duration;
        co_await engine::NextFrame();
    }
    // The curves need not end at zero, so rest is set explicitly.
    transform().SetLocalPosition(engine::Vec3(0, 0, 0));
}

}  // namespace game
