#pragma once
// One curve of a playing clip, made ready to be sampled every frame. Animators keep one per
// curve of each state; at its first sample it does the work that does not depend on time:
// a curve whose keys all hold one value is sampled once; a rotation keeps, per key segment,
// the turn about each Euler axis whose angle does not change there, so only the turning axes
// pay for their sine and cosine; and the segment of the last sample is remembered, because
// play mostly moves forward by less than a segment.
//
// A sample equals curve.Evaluate(time) bit for bit, rotations as EulerDegrees of that value,
// so a pose is the same whether it was sampled here or the long way. Rotation curves that carry
// quaternions (from mesh files) are interpolated along the shorter arc instead.

#include <cstddef>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct CurveSample {
    Vec3 v{0, 0, 0};     // position, scale, active and float curves
    Quat q{1, 0, 0, 0};  // rotation curves
};

class CurveSampler {
public:
    // Keeps a pointer to curve: the clip must outlive the sampler and keep its keys.
    explicit CurveSampler(const AnimationCurve& curve);

    // Writes v, or q for a rotation curve.
    void Sample(float time, CurveSample& out);

private:
    // The stretch from one key to the next of a rotation curve.
    struct Segment {
        Quat held{1, 0, 0, 0};  // stepped curves: the start key's rotation
        Quat axisTurn[3] = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};  // where that angle stays put
        unsigned turning = 0;     // bit per axis (x, y, z) whose angle changes
        Quat steady{1, 0, 0, 0};  // the whole rotation, when no axis turns
    };

    void Prepare();
    size_t SegmentAt(float time);
    Quat Rotation(const Segment& s, const Vec3& degrees) const;

    const AnimationCurve* curve_;
    bool rotation_;
    bool quaternions_;  // rotation keys as quaternions
    bool stepped_;
    bool prepared_ = false;
    bool constant_ = false;
    CurveSample constantValue_;
    Quat first_{1, 0, 0, 0}, last_{1, 0, 0, 0};  // rotations at and beyond the end keys
    std::vector<Segment> segments_;              // rotation curves only
    size_t segment_ = 0;
};

}  // namespace engine
