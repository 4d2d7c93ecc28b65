#include "engine/spline/SplineFollower.h"

#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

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
    tr.SetPosition(sample_.position + sample_.right * motionOffset.x + sample_.up * motionOffset.y);
    if (applyRotation) tr.SetRotation(facing_);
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
    Place();
}

}  // namespace engine
