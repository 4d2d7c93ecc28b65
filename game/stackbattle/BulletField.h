#pragma once
// The guns' bullets in flight, moved and tested against their targets in one pass per fixed
// step. Hundreds of bullets as physics bodies cost the broadphase far more than the handful of
// targets they can meet, so the bullets carry no collider: each is a sphere of the bullet's
// radius, and a target is the trigger collider on its object while it is in the physics world.
// A bullet reports to a target once as it enters, as a trigger would; a target it leaves and
// meets again is hit again.

#include <cstdint>
#include <vector>

#include "engine/loop/World.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

namespace game {

class BulletMovement;
class BulletTarget;

class BulletField final : public engine::WorldSystem {
public:
    // The field of a world, installed on first use.
    static BulletField& Of(engine::World& world);

    void Fly(BulletMovement& bullet);
    void Land(BulletMovement& bullet);
    // The target's shape is the collider on its object.
    void AddTarget(BulletTarget& target);
    void RemoveTarget(const BulletTarget& target);

    void PhysicsStep(engine::World& world) override;

private:
    struct Target {
        engine::Ref<engine::Component> owner;
        BulletTarget* target = nullptr;
        engine::Ref<engine::Collider> collider;
        std::uint32_t id = 0;
        // Most targets stand still: their world box is kept until their pose or shape changes.
        bool boxKnown = false;
        std::uint64_t boxPoseVersion = 0;
        engine::ColliderShape boxShape;
        engine::Bounds box;
    };
    // A target's world box for this step, for the cheap rejection before the exact test.
    struct Placed {
        engine::Bounds box;
        size_t index = 0;
    };

    void PlaceTargets_();
    bool StillThere_(const Target& t) const;
    // Whether a bullet's reach may touch any target placed for this step.
    bool MayTouchAny_(const engine::Bounds& reach) const {
        if (placed_.empty()) return false;
        // Along the course first: that is where most bullets are short of the targets or past them.
        const engine::Vec3 lo = reach.Min(), hi = reach.Max();
        return hi.z >= spanMin_.z && lo.z <= spanMax_.z && lo.x <= spanMax_.x && hi.x >= spanMin_.x &&
               lo.y <= spanMax_.y && hi.y >= spanMin_.y;
    }

    std::vector<Target> targets_;
    std::vector<Placed> placed_;
    // All placed boxes together, a little grown, so that most bullets, flying far from every
    // target, cost one test; the margin keeps rounding from turning away a bullet that touches.
    engine::Vec3 spanMin_{0}, spanMax_{0};
    // Bullets put away leave a null, swept out at the end of the next pass.
    std::vector<BulletMovement*> bullets_;
    size_t gaps_ = 0;
    std::vector<std::uint32_t> entered_, inside_;
    std::uint32_t nextId_ = 1;
};

}  // namespace game
