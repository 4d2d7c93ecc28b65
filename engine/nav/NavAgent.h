#pragma once
// Walks its object along paths on the ground plane (x/z; the height is kept). Each frame it
// moves toward the next corner at speed, turning toward where it goes at angularSpeed, and
// halts once stoppingDistance from the end. While not active and enabled it does nothing and
// its calls are ignored.

#include "engine/math/Types.h"
#include "engine/nav/NavPath.h"
#include "engine/scene/Component.h"

namespace engine {

class NavAgent : public Component {
public:
    float speed = 3.5f;        // units per second
    float angularSpeed = 120;  // degrees per second
    float stoppingDistance = 0;
    float radius = 0.5f;  // clearance kept from obstacles
    bool updateRotation = true;
    bool isStopped = false;  // holds the agent in place, keeping its path

    // Finds a path and follows it: true when there is one (complete or as close as it gets).
    bool SetDestination(const Vec3& target);
    // Finds a path without following it: true when it is complete. Leaves path alone when the
    // agent is not active and enabled.
    bool CalculatePath(const Vec3& target, NavPath& path) const;
    // Follows a path found earlier.
    bool SetPath(const NavPath& path);
    void Stop() {
        if (IsActiveAndEnabled()) isStopped = true;
    }
    void Resume() {
        if (IsActiveAndEnabled()) isStopped = false;
    }
    void ResetPath();
    // Moves the agent there at once, dropping its path.
    void Warp(const Vec3& position);

    bool HasPath() const { return !path_.corners.empty(); }
    const NavPath& Path() const { return path_; }
    NavPathStatus PathStatus() const { return path_.status; }
    const Vec3& Destination() const { return destination_; }
    // Ground distance still to walk along the path (0 without one).
    float RemainingDistance() const;
    bool ReachedDestination() const { return HasPath() && RemainingDistance() <= stoppingDistance + 1e-4f; }
    const Vec3& Velocity() const { return velocity_; }

    void Frame() override;
    void Disabled() override;

private:
    NavPath path_;
    size_t next_ = 0;  // corner being walked to
    Vec3 destination_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
};

}  // namespace engine
