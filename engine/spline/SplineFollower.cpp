#include "engine/spline/SplineFollower.h"

#include <cstring>

#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Compared as bytes: a zero's sign and a NaN are kept as they were written.
template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

ZUVO_COMPONENT(SplineFollower, Component) {
    t.Field("spline", &SplineFollower::spline);
    t.Field("follow", &SplineFollower::follow);
    t.Field("followSpeed", &SplineFollower::followSpeed);
    t.Field("percent", &SplineFollower::percent);
    t.Field("motionOffset", &SplineFollower::motionOffset);
    t.Field("startPosition", &SplineFollower::startPosition);
    t.Field("applyRotation", &SplineFollower::applyRotation);
    t.Method("SetPercent", &SplineFollower::SetPercent);
    t.Method("SetFollow", &SplineFollower::SetFollow);
}

void SplineFollower::SetPercent(double value) {
    endReached_ = false;
    percent = spline ? spline->Travel(value, 0) : value;
    Place();
}

void SplineFollower::Place() {
    SplinePath* path = spline.Get();
    if (!path) return;
    // A follower that others drive with SetPercent is placed twice a frame at the same percent;
    // the sample is only taken again when the percent, the path or its pose changed.
    const SampleKey key{path, percent, path->Revision(), path->transform().PoseVersion()};
    if (!(key == sampled_)) {
        sample_ = path->Evaluate(percent);
        facing_ = LookRotation(sample_.forward, sample_.up);
        sampled_ = key;
    }
    Transform& tr = transform();
    const Vec3 position = sample_.position + sample_.right * motionOffset.x + sample_.up * motionOffset.y;
    if (StillPlaced_(tr, position)) return;
    tr.SetPosition(position);
    if (applyRotation) tr.SetRotation(facing_);
    // Writing read the parent's pose, so any later move of it shows in its version.
    placed_.valid = true;
    placed_.position = position;
    placed_.facing = facing_;
    placed_.rotated = applyRotation;
    placed_.parent = tr.Parent();
    placed_.parentPose = placed_.parent ? placed_.parent->PoseVersion() : 0;
    placed_.local = tr.LocalPosition();
    placed_.localRotation = tr.LocalRotation();
}

// The same place under an unmoved parent, with the transform as the last placement left it,
// would be written to the same values: a follower placed twice in a frame (by others with
// SetPercent, then by its own frame) leaves its transform alone the second time.
bool SplineFollower::StillPlaced_(const Transform& tr, const Vec3& position) const {
    if (!placed_.valid || placed_.rotated != applyRotation || !SameBytes(placed_.position, position)) return false;
    if (applyRotation && !SameBytes(placed_.facing, facing_)) return false;
    const Transform* parent = tr.Parent();
    if (parent != placed_.parent || (parent && parent->PoseVersion() != placed_.parentPose)) return false;
    return SameBytes(tr.LocalPosition(), placed_.local) && SameBytes(tr.LocalRotation(), placed_.localRotation);
}

void SplineFollower::Started() {
    // A follower made from a template cannot name the level's path; it takes the scene's first.
    if (!spline) spline = world().FindFirst<SplinePath>();
    SetPercent(startPosition);
}

void SplineFollower::Frame() {
    SplinePath* path = spline.Get();
    if (!path) return;
    if (follow && followSpeed != 0) {
        percent = path->Travel(percent, followSpeed * time().DeltaTime());
        const bool atEnd = !path->Loops() && (followSpeed > 0 ? percent >= 1 : percent <= 0);
        if (atEnd && !endReached_) {
            endReached_ = true;
            Place();
            if (onEndReached) onEndReached(*this);
            return;
        }
        if (!atEnd) endReached_ = false;
    }
    if (!placedByOthers_) Place();
}

}  // namespace engine
