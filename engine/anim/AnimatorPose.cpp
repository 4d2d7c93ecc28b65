// Playing states onto the object: the events passed this frame, the sampled and blended
// pose, and the event calls.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Loops of one state whose events may fire in a single frame.
constexpr long kMaxLoopsPerFrame = 64;

// Length must be above zero. With length 1, a looping time of 2.5 gives 0.5 and -0.25 gives 0.75,
// so backward play wraps too. Without a loop, 2.5 is held at 1, the end of the clip.
float ClipTime(float time, float length, bool loop) {
    if (loop) return time - std::floor(time / length) * length;
    return std::clamp(time, 0.0f, length);
}

// Bit for bit, so a write that would change only the sign of a zero still happens.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

Vec3 Mix(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Appends to pending_ the events passed between the previous and current time. The state must have
// a clip. On a loop both times run on past the length, so an event's time is shifted by whole
// loops before it is compared: with length 1, going from 0.8 to 1.1 takes an event at 0.9 from
// loop 0 and one at 0.05 from loop 1.
void Animator::CollectClipEvents(const ResolvedState& s, const Playback& p, bool fresh) {
    const float a = p.previousTime;
    const float b = p.time;
    const bool forward = b >= a;
    const float lo = forward ? a : b;
    const float hi = forward ? b : a;
    // Forward play takes (a, b], backward [b, a); a state just entered also takes its entry time.
    auto inside = [&](float at) {
        if (at < lo || at > hi) return false;
        if (fresh) return true;
        return forward ? at > a : at < a;
    };
    const size_t first = pending_.size();
    const auto& events = s.clip->events;
    if (!s.loop) {
        for (const auto& e : events)
            if (inside(e.time)) pending_.push_back({&e, e.time});
    } else {
        long k0 = static_cast<long>(std::floor(lo / s.length));
        const long k1 = static_cast<long>(std::floor(hi / s.length));
        // After a very long step, the loops nearest the upper end are kept: from loop 0 to loop
        // 1000, the search starts at 936.
        k0 = std::max(k0, k1 - kMaxLoopsPerFrame);
        for (long k = k0; k <= k1; ++k) {
            const float base = static_cast<float>(k) * s.length;
            for (const auto& e : events)
                if (inside(base + e.time)) pending_.push_back({&e, base + e.time});
        }
    }
    // Puts this state's events in the order play passed them, leaving those collected earlier
    // where they are. Events at the same time keep the clip's order.
    if (pending_.size() - first > 1)
        std::stable_sort(pending_.begin() + first, pending_.end(), [forward](const auto& x, const auto& y) {
            return forward ? x.at < y.at : x.at > y.at;
        });
}

void Animator::SampleState(ResolvedState& s, const Playback& p, std::vector<Sample>& out,
                           std::vector<std::uint8_t>& has) {
    if (!s.clip) return;
    const float t = ClipTime(p.time, s.length, s.loop);
    for (auto& curve : s.curves) {
        const int b = curve.binding;
        // Both flags are tested before has is set, so a binding that source and target both write
        // enters touched_ once.
        if (!srcHas_[b] && !dstHas_[b]) touched_.push_back(b);
        curve.sampler.Sample(t, out[b]);
        has[b] = 1;
    }
}

// Builds the pose in out_ from the first layer up, then writes each touched property to its object
// once, so objects do not see the values between layers.
void Animator::ApplyPose() {
    auto blend = [](CurveProperty prop, const Sample& a, const Sample& b, float t) {
        Sample r;
        switch (prop) {
            case CurveProperty::Rotation:
                r.q = glm::slerp(a.q, b.q, t);
                break;
            case CurveProperty::Active:
                // A flag has no middle value, so it switches at the halfway point.
                r = t >= 0.5f ? b : a;
                break;
            default:
                r.v = Mix(a.v, b.v, t);
                break;
        }
        return r;
    };
    written_.clear();
    for (auto& layer : layers_) {
        if (layer.current.state < 0 || layer.weight <= 0) continue;
        if (!layer.inTransition && layer.weight >= 1) {
            // A full-weight layer playing one state covers what is below it: its samples are the pose.
            ResolvedState& s = layer.states[layer.current.state];
            // Without a clip there is nothing to cover with, and the layers below show through.
            // The same holds for bindings that this clip has no curve for.
            if (!s.clip) continue;
            const float t = ClipTime(layer.current.time, s.length, s.loop);
            for (auto& curve : s.curves) {
                const int b = curve.binding;
                curve.sampler.Sample(t, out_[b]);
                if (!outHas_[b]) {
                    outHas_[b] = 1;
                    written_.push_back(b);
                }
            }
            continue;
        }
        touched_.clear();
        SampleState(layer.states[layer.current.state], layer.current, src_, srcHas_);
        if (layer.inTransition) SampleState(layer.states[layer.next.state], layer.next, dst_, dstHas_);
        const float t = layer.inTransition ? Clamp01(layer.elapsed / layer.duration) : 0.0f;
        const float w = layer.weight;
        for (const int b : touched_) {
            const Binding& bd = bindings_[b];
            // The fallback stands in for a missing side. Take a Float with fallback 0 that only
            // the target state animates, to 10: a quarter through the fade v is 2.5. At weight 0.5
            // over a 4 from the layers below, the result is 3.25.
            Sample v = srcHas_[b] ? src_[b] : bd.fallback;
            if (layer.inTransition) v = blend(bd.property, v, dstHas_[b] ? dst_[b] : bd.fallback, t);
            const Sample& under = outHas_[b] ? out_[b] : bd.fallback;
            out_[b] = w >= 1 ? v : blend(bd.property, under, v, w);
            if (!outHas_[b]) {
                outHas_[b] = 1;
                written_.push_back(b);
            }
            // The next layer and the next call expect these flags cleared; a stale one would bring
            // in an old sample and keep the binding out of touched_.
            srcHas_[b] = 0;
            dstHas_[b] = 0;
        }
    }
    for (const int b : written_) {
        // Cleared before the object is checked, so a binding whose object is gone does not keep
        // its flag into the next call.
        outHas_[b] = 0;
        Binding& bd = bindings_[b];
        GameObject* obj = bd.target.Get();
        if (!obj) continue;
        const Sample& s = out_[b];
        switch (bd.property) {
            case CurveProperty::Position:
                if (!SameBits(obj->transform().LocalPosition(), s.v)) obj->transform().SetLocalPosition(s.v);
                break;
            case CurveProperty::Rotation: {
                // The transform keeps a normalised copy; compare what was asked and what it kept.
                Transform& tr = obj->transform();
                // Comparing the sample with the transform directly would differ whenever
                // normalising changed it, and the setter would then run again for a still pose.
                // The last test catches a rotation set by other code since, which is then
                // overwritten.
                if (bd.rotationWritten && SameBits(bd.writtenRotation, s.q) &&
                    SameBits(bd.keptRotation, tr.LocalRotation()))
                    break;
                tr.SetLocalRotation(s.q);
                bd.rotationWritten = true;
                bd.writtenRotation = s.q;
                bd.keptRotation = tr.LocalRotation();
                break;
            }
            case CurveProperty::Scale:
                if (!SameBits(obj->transform().LocalScale(), s.v)) obj->transform().SetLocalScale(s.v);
                break;
            case CurveProperty::Active: {
                const bool active = s.v.x >= 0.5f;
                if (obj->ActiveSelf() != active) obj->SetActive(active);
                break;
            }
            case CurveProperty::Float:
                // Unlike the transform properties, this is set each time without comparing it to
                // the current value.
                bd.floatTarget.Set(s.v.x);
                break;
        }
    }
}

void Animator::FireEvents() {
    if (pending_.empty()) return;
    const unsigned generation = generation_;
    // Handlers may rebind or jump, which ends this frame's events; copy what a call needs first.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& e : pending) {
        // Tested before each event, since the handler just called may have bound again or disabled
        // the animator.
        if (generation_ != generation || !IsActiveAndEnabled()) break;
        const std::string method = e.event->method;
        const MethodArg arg = e.event->argument.value;
        if (SendMessage(gameObject(), method, arg) == 0)
            Warn("event:" + method, "no component has a method \"" + method + "\" for an animation event");
    }
    if (pending_.empty()) pending_ = std::move(pending);
}

}  // namespace engine
