/*
 * Walks an object along a stored list of corners by spending a distance budget each frame.
 * SetDestination plans through Navigation and hands the result to SetPath, which copies it and
 * picks the first corner to walk to. Frame then advances that index and writes position, velocity
 * and rotation. A path exists exactly while the corner list is non-empty, so ResetPath and
 * Disabled end the walk by clearing it.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/nav/Navigation.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(NavAgent, Component) {
    t.Field("speed", &NavAgent::speed);
    t.Field("angularSpeed", &NavAgent::angularSpeed);
    t.Field("stoppingDistance", &NavAgent::stoppingDistance);
    t.Field("radius", &NavAgent::radius);
    t.Field("updateRotation", &NavAgent::updateRotation);
    t.Field("isStopped", &NavAgent::isStopped);
    t.Method("Stop", &NavAgent::Stop);
    t.Method("Resume", &NavAgent::Resume);
    t.Method("ResetPath", &NavAgent::ResetPath);
}

namespace {
float GroundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(b.x - a.x, b.z - a.z));
}
}  // namespace

bool NavAgent::CalculatePath(const Vec3& target, NavPath& path) const {
    if (!IsActiveAndEnabled()) return false;
    return Navigation::CalculatePath(world(), transform().Position(), target, radius, path, &gameObject()) ==
           NavPathStatus::Complete;
}

bool NavAgent::SetDestination(const Vec3& target) {
    if (!IsActiveAndEnabled()) return false;
    NavPath path;
    // The returned status is not used because a partial path is followed too. An invalid one
    // returns below before SetPath, so the path already being walked stays in place.
    Navigation::CalculatePath(world(), transform().Position(), target, radius, path, &gameObject());
    if (path.status == NavPathStatus::Invalid) return false;
    const bool ok = SetPath(path);
    // SetPath has just set this to the last corner. On a partial path that corner falls short of
    // the target, so the requested point is put back.
    destination_ = target;
    return ok;
}

bool NavAgent::SetPath(const NavPath& path) {
    if (!IsActiveAndEnabled() || path.corners.empty() || path.status == NavPathStatus::Invalid) return false;
    path_ = path;
    // The first corner is where the path starts: the agent is standing on it.
    next_ = path_.corners.size() > 1 ? 1 : 0;
    destination_ = path_.corners.back();
    return true;
}

void NavAgent::ResetPath() {
    if (!IsActiveAndEnabled()) return;
    path_.Clear();
    next_ = 0;
    velocity_ = Vec3(0);
}

void NavAgent::Warp(const Vec3& position) {
    if (!IsActiveAndEnabled()) return;
    transform().SetPosition(position);
    ResetPath();
}

float NavAgent::RemainingDistance() const {
    if (!HasPath()) return 0;
    Vec3 from = transform().Position();
    float total = 0;
    for (size_t i = next_; i < path_.corners.size(); ++i) {
        total += GroundDistance(from, path_.corners[i]);
        from = path_.corners[i];
    }
    return total;
}

void NavAgent::Disabled() {
    // Cleared directly, since ResetPath returns early when the agent is not active and enabled.
    path_.Clear();
    next_ = 0;
    velocity_ = Vec3(0);
}

void NavAgent::Frame() {
    velocity_ = Vec3(0);
    const float dt = time().DeltaTime();
    // Velocity is already zero here, so a held or pathless agent reports no movement. The dt test
    // also protects the division by dt further down.
    if (!HasPath() || isStopped || dt <= 0) return;

    Transform& t = transform();
    const Vec3 start = t.Position();
    // Read while the pose is fresh: moving does not change the turn, and reading it after the
    // move would work the whole pose out again.
    const Quat current = t.Rotation();
    // Never walk into the stopping distance.
    float budget = std::min(speed * dt, RemainingDistance() - stoppingDistance);
    Vec3 p = start;
    while (budget > 0 && next_ < path_.corners.size()) {
        const Vec3& c = path_.corners[next_];
        const float d = GroundDistance(p, c);
        // A corner within reach is consumed and the rest carries over to the next one in the same
        // frame: budget 0.5 and a corner 0.2 away leave 0.3. A zero distance also lands here, so
        // the division below never sees it.
        if (d <= budget) {
            p.x = c.x;
            p.z = c.z;
            budget -= d;
            ++next_;
        } else {
            const Vec2 dir = Vec2(c.x - p.x, c.z - p.z) / d;
            p.x += dir.x * budget;
            p.z += dir.y * budget;
            budget = 0;
        }
    }
    // Stays on the last corner so RemainingDistance still measures to the end if the object is
    // moved away. HasPath guarantees a corner, so the subtraction cannot wrap.
    if (next_ >= path_.corners.size()) next_ = path_.corners.size() - 1;
    t.SetPosition(p);
    velocity_ = (p - start) / dt;

    const Vec3 heading(velocity_.x, 0, velocity_.z);
    if (updateRotation && glm::length(heading) > 1e-5f) {
        const Quat wanted = LookRotation(heading);
        // A quaternion and its negation are the same turn, hence the absolute value. The cap keeps
        // rounding from pushing acos out of its domain.
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, wanted)));
        const float angle = glm::degrees(2 * std::acos(cosHalf));
        const float step = angularSpeed * dt;
        // At 120 degrees per second and dt 0.02 the step is 2.4 degrees, so a 90 degree turn
        // slerps by about 0.027 of the way.
        t.SetRotation(angle <= step ? wanted : glm::slerp(current, wanted, step / angle));
    }
}

}  // namespace engine
