#pragma once
// Moves its object along a SplinePath. Every frame it advances `percent` by followSpeed times
// the scaled frame time, measured along the path's length, and places the object at the sample
// there, shifted by motionOffset (x along the sample's right, y along its up) and, with
// applyRotation, facing along the path.
//
// With follow off it stops advancing but keeps placing the object at `percent` every frame,
// so a runner waiting for the first tap still shows its sideways offset and others can drive
// `percent` with SetPercent (a chain of body parts trailing a leader). Disable the component to
// let other code move the object.
//
// On an open path it stops at the end it travels towards (1 going forward, 0 going back),
// sets EndReached() and calls onEndReached once; it moves on if the speed turns round or the
// percent is set again. On a closed path it goes round for ever.

#include <cstdint>
#include <functional>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplinePath.h"

namespace engine {

class SplineFollower : public Component {
public:
    Ref<SplinePath> spline;  // null: the scene's first path, taken when the follower starts
    bool follow = true;
    float followSpeed = 0;  // world units per second, may be negative
    double percent = 0;     // where the follower is, 0..1
    Vec2 motionOffset{0};
    double startPosition = 0;  // percent taken when the follower starts
    bool applyRotation = true;
    std::function<void(SplineFollower&)> onEndReached;

    // Moves to percent (clamped, or wrapped on a closed path) and places the object now.
    void SetPercent(double value);
    void SetFollow(bool on) { follow = on; }
    bool EndReached() const { return endReached_; }
    // The path sample of the last placement (before the offset).
    const SplineSample& Sample() const { return sample_; }
    // Places the object at the current percent now.
    void Place();
    // A component that places this follower itself after the frame's work (a chain link, behind
    // its front) asks it not to place the object in its own frame as well; it still advances.
    void SetPlacedByOthers(bool on) { placedByOthers_ = on; }
    bool PlacedByOthers() const { return placedByOthers_; }

    void Started() override;
    void Frame() override;

private:
    struct SampleKey {
        const SplinePath* path = nullptr;
        double percent = -1;
        std::uint64_t revision = 0;
        std::uint64_t pose = 0;
        bool operator==(const SampleKey&) const = default;
    };
    // What the last placement wrote, and under which parent pose.
    struct Placement {
        Vec3 position{0};
        Quat facing{1, 0, 0, 0};
        Vec3 local{0};
        Quat localRotation{1, 0, 0, 0};
        const Transform* parent = nullptr;
        std::uint64_t parentPose = 0;
        bool rotated = false;
        bool valid = false;
    };
    bool StillPlaced_(const Transform& tr, const Vec3& position) const;

    SplineSample sample_;
    Quat facing_{1, 0, 0, 0};
    SampleKey sampled_;
    Placement placed_;
    bool endReached_ = false;
    bool placedByOthers_ = false;
};

}  // namespace engine
