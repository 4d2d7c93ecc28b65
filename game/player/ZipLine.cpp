/*
 * Works out how a pipe spans two anchors, slides a crane along it and carries a runner below the
 * crane. FitBetween fills a Fit that Place applies; the crane then moves in the pipe's local
 * space, which is why the scale factor travels with the speed. A Rider switches the runner's
 * spline follower off on grabbing, positions it by hand during the ride and hands it back in
 * LetGo.
 */
#include "game/player/ZipLine.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "game/player/SlideTally.h"
#include "game/player/ZuvoPlayerController.h"

namespace game::zipline {

bool FitBetween(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& forward, Fit& fit) {
    const engine::Vec3 span = b - a;
    const float d = glm::length(span);
    // Neither a zero span nor a zero forward has a direction to normalize; fit is left untouched.
    if (d < 1e-4f || glm::length(forward) < 1e-6f) return false;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(span / d, glm::normalize(forward)), -1.0f, 1.0f);
    fit.rotation = engine::EulerDegrees({glm::degrees(std::acos(cosine)), 0, 0});
    // Half a unit past each anchor.
    fit.scaleFactor = (d / kPipeLength) * ((d + 1) / d);
    fit.position = (a + b) * 0.5f;
    // The pipe's local z runs from -30 to 30. For d = 30 this gives 2 / 0.5 - 30 = -26, about two
    // world units in from the end.
    fit.craneStartZ = 2 / (d / kPipeLength) - kPipeLength / 2;
    return true;
}

void Place(const Fit& fit, engine::GameObject& pipe, engine::GameObject& crane) {
    engine::Transform& p = pipe.transform();
    p.SetPosition(fit.position);
    p.SetRotation(fit.rotation);
    p.SetLocalScale({1, 1, fit.scaleFactor});
    engine::Transform& c = crane.transform();
    c.SetParent(&p, false);
    // Undoes the pipe's stretch along z, so the pipe must be scaled and made the parent before
    // this.
    c.SetLocalScale({1, 1, 1 / p.LossyScale().z});
    c.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    c.SetLocalPosition({0, 0, fit.craneStartZ});
}

void MoveCrane(engine::GameObject& crane, const engine::Vec3& end, float speed, float scaleFactor, float dt) {
    engine::Transform& c = crane.transform();
    const engine::Vec3 at = c.LocalPosition();
    const engine::Vec3 left = end - at;
    // Local units are stretched by the scale: at 6 units per second and a factor of 0.5, the crane
    // covers 12 local units.
    const float step = (scaleFactor > 0 ? speed / scaleFactor : speed) * dt;
    const float distance = glm::length(left);
    // Landing on the end also avoids dividing by a distance of zero.
    c.SetLocalPosition(distance <= step ? end : at + left / distance * step);
}

namespace {

engine::Transform* MoverOf(ZuvoPlayerController& runner) {
    return runner.transform().Parent();
}

}  // namespace

void Rider::Board(ZuvoPlayerController* runner, GameManager* level) {
    if (!runner || Riding()) return;
    Grab(*runner);
    if (level) SlideTally::Of(*level).slidesRidden += 1;
}

void Rider::Ride(engine::GameObject& crane, const engine::Vec3& end, float speed, float scaleFactor, float dt) {
    // The crane moves first, so the runner hangs from this frame's position.
    MoveCrane(crane, end, speed, scaleFactor, dt);
    if (Riding()) Hang(crane, dt);
}

void Rider::Grab(ZuvoPlayerController& runner) {
    runner_ = &runner;
    held_ = 0;
    if (engine::SplineFollower* follower = runner.splineFollower.Get()) {
        // Off the course: a follower would keep putting the runner back on it.
        follower->SetEnabled(false);
        from_ = follower->transform().Position();
    }
    if (engine::Animator* anim = runner.CharacterAnimator()) anim->SetBool("Hanging", true);
}

void Rider::Hang(const engine::GameObject& crane, float dt) {
    ZuvoPlayerController* runner = runner_.Get();
    engine::SplineFollower* follower = runner ? runner->splineFollower.Get() : nullptr;
    if (!follower) return;
    held_ += dt;
    const engine::Vec3 hang = crane.transform().Position() - engine::Vec3(0, kHangDrop, 0);
    // After 0.15 seconds the runner is halfway to the crane; from 0.3 on it follows exactly.
    const float t = std::clamp(held_ / kGrabSeconds, 0.0f, 1.0f);
    follower->transform().SetPosition(from_ + (hang - from_) * t);
    if (engine::Transform* mover = MoverOf(*runner))
        mover->SetLocalRotation(engine::EulerDegrees({0, 0, -mover->LocalPosition().x * kSwingDegrees}));
}

void Rider::LetGo() {
    ZuvoPlayerController* runner = runner_.Get();
    // Cleared before the early returns, so Riding is false whichever way this ends.
    runner_ = nullptr;
    if (!runner) return;
    if (engine::Transform* mover = MoverOf(*runner)) mover->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    if (engine::Animator* anim = runner->CharacterAnimator()) {
        anim->SetBool("Hanging", false);
        anim->SetTrigger("Run");
    }
    engine::SplineFollower* follower = runner->splineFollower.Get();
    if (!follower) return;
    // Back on the course where the slide dropped it.
    const engine::SplinePath* course = follower->spline.Get();
    follower->SetEnabled(true);
    // The ride moved the transform but not the percent, so the percent is taken from where the
    // runner is now.
    if (course) follower->SetPercent(course->Project(follower->transform().Position()));
    follower->follow = true;
}

}  // namespace game::zipline
