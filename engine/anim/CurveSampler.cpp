/*
 * Evaluates one animation curve over time, moving work that does not depend on time out of the
 * per-frame path. The first Sample() runs Prepare(), which reduces the curve to one constant or
 * stores the end rotations and, for Euler curves, a table of segments. Later calls return the
 * constant, clamp to an end key, or let SegmentAt() pick the keys to interpolate between. Prepared
 * data is built once, so the keys must not change after the first sample. Sampling also moves the
 * remembered segment, so concurrent calls on one sampler need a lock.
 */
#include "engine/anim/CurveSampler.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

const Vec3 kAxes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};

// Compares bytes, not numbers: +0 and -0 count as different, and a NaN matches a NaN with the same
// bits.
bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

// The value between two equal keys is a + 0 * u, which is a itself unless a is -0 (which
// comes out +0) or not finite; such keys take the general path.
bool Settled(const Vec3& value) {
    return SameBits(value + (value - value) * 0.5f, value);
}

Quat AxisTurn(float degrees, int axis) {
    return glm::angleAxis(glm::radians(degrees), kAxes[axis]);
}

}  // namespace

CurveSampler::CurveSampler(const AnimationCurve& curve)
    : curve_(&curve),
      rotation_(curve.property == CurveProperty::Rotation),
      quaternions_(rotation_ && !curve.rotations.empty() && curve.rotations.size() == curve.keys.size()),
      stepped_(curve.step || curve.property == CurveProperty::Active) {}

void CurveSampler::Prepare() {
    prepared_ = true;
    const auto& keys = curve_->keys;
    const Vec3 firstValue = keys.empty() ? Vec3(0) : keys.front().value;
    // One key, or none, holds at every time.
    constant_ = keys.size() < 2 ||
                (Settled(firstValue) && std::all_of(keys.begin(), keys.end(), [&](const AnimationKey& k) {
                     return SameBits(k.value, firstValue);
                 }));
    if (constant_) {
        if (quaternions_)
            constantValue_.q = curve_->rotations.front();
        else if (rotation_)
            constantValue_.q = EulerDegrees(firstValue);
        else
            constantValue_.v = firstValue;
        return;
    }
    if (!rotation_) return;
    if (quaternions_) {
        first_ = curve_->rotations.front();
        last_ = curve_->rotations.back();
        return;
    }
    segments_.resize(keys.size() - 1);
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        Segment& s = segments_[i];
        const Vec3& a = keys[i].value;
        const Vec3& b = keys[i + 1].value;
        if (stepped_) s.held = EulerDegrees(a);
        // The same sum the interpolation makes where b - a is zero, so the angle matches it.
        const Vec3 still = a + (b - a) * 0.5f;
        for (int axis = 0; axis < 3; ++axis) {
            // Tests the difference because interpolation multiplies it by u: at zero, time cannot
            // move this axis. Keys (0, 10, 0) and (0, 90, 0) set only the y bit, so turning
            // becomes 2. A NaN difference counts as turning.
            if (b[axis] - a[axis] == 0)
                s.axisTurn[axis] = AxisTurn(still[axis], axis);
            else
                s.turning |= 1u << axis;
        }
        // Must keep the y * x * z order of Rotation(), since quaternion products do not commute.
        if (!s.turning) s.steady = s.axisTurn[1] * s.axisTurn[0] * s.axisTurn[2];
    }
    first_ = EulerDegrees(keys.front().value);
    last_ = EulerDegrees(keys.back().value);
}

size_t CurveSampler::SegmentAt(float time) {
    const auto& keys = curve_->keys;
    // The segment [a, b) holding time is the one upper_bound would find.
    auto holds = [&](size_t i) { return keys[i].time <= time && time < keys[i + 1].time; };
    if (segment_ + 1 < keys.size() && holds(segment_)) return segment_;
    if (segment_ + 2 < keys.size() && holds(segment_ + 1)) return ++segment_;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    // Only a time that compares false with every key (NaN) finds no later key.
    if (next == keys.end()) next = keys.end() - 1;
    // Keeps the index below from wrapping under zero; Sample() normally answers such early times
    // itself.
    if (next == keys.begin()) next = keys.begin() + 1;
    segment_ = static_cast<size_t>(next - keys.begin()) - 1;
    return segment_;
}

Quat CurveSampler::Rotation(const Segment& s, const Vec3& degrees) const {
    if (!s.turning) return s.steady;
    auto turn = [&](int axis) {
        return (s.turning >> axis) & 1u ? AxisTurn(degrees[axis], axis) : s.axisTurn[axis];
    };
    const Quat qx = turn(0);
    const Quat qy = turn(1);
    const Quat qz = turn(2);
    return qy * qx * qz;
}

void CurveSampler::Sample(float time, CurveSample& out) {
    if (!prepared_) Prepare();
    if (constant_) {
        // Overwrites both members, so the one this curve does not use gets its default value.
        out = constantValue_;
        return;
    }
    const auto& keys = curve_->keys;
    // Prepare() makes curves with fewer than two keys constant, so front() and back() exist here.
    if (time <= keys.front().time) {
        if (rotation_)
            out.q = first_;
        else
            out.v = keys.front().value;
        return;
    }
    if (time >= keys.back().time) {
        if (rotation_)
            out.q = last_;
        else
            out.v = keys.back().value;
        return;
    }
    const size_t i = SegmentAt(time);
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    if (quaternions_) {
        const float span = b.time - a.time;
        // A stepped curve keeps u at 0 and so stays on the start key's rotation.
        const float u = stepped_ || span <= 0 ? 0.0f : (time - a.time) / span;
        out.q = glm::slerp(curve_->rotations[i], curve_->rotations[i + 1], u);
        return;
    }
    if (stepped_) {
        if (rotation_)
            out.q = segments_[i].held;
        else
            out.v = a.value;
        return;
    }
    const float span = b.time - a.time;
    // With keys at times 1 and 3, time 1.5 gives u = 0.25. An empty span takes the end key instead
    // of dividing by zero.
    const float u = span > 0 ? (time - a.time) / span : 1.0f;
    const Vec3 value = a.value + (b.value - a.value) * u;
    if (rotation_)
        out.q = Rotation(segments_[i], value);
    else
        out.v = value;
}

}  // namespace engine
