/*
 * Advances the bullets in flight and tells targets which of them have just entered. Each fixed
 * step first gathers the targets' world boxes, then moves each bullet and narrows its candidates
 * by the common span, the single boxes and the exact sphere test. Hits run foreign code in
 * mid-pass, so bullets are named by slot and targets by id, and emptied slots are closed only at
 * the end.
 */
#include "game/stackbattle/BulletField.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stackbattle/BulletMovement.h"
#include "game/stackbattle/BulletTarget.h"

namespace game {

namespace {

// Bounds::Intersects with the axis along the course tested first: most bullets near a target are
// still short of it or past it.
bool MeetsAlongTheCourseFirst(const engine::Bounds& a, const engine::Bounds& b) {
    return std::abs(a.center.z - b.center.z) <= a.extents.z + b.extents.z &&
           std::abs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
           std::abs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

}  // namespace

BulletField& BulletField::Of(engine::World& world) {
    return world.SystemOf<BulletField>();
}

// The size before the push is the new bullet's own index. A bullet fired during a pass lands
// beyond the range being walked and first moves on the next step.
void BulletField::Fly(BulletMovement& bullet) {
    bullet.EnterField(bullets_.size());
    bullets_.push_back(&bullet);
}

void BulletField::Land(BulletMovement& bullet) {
    const size_t slot = bullet.FieldSlot();
    // A bullet that is not flying holds kNotFlying, the largest size_t, which fails the range
    // test, so landing twice counts one gap. The slot is nulled, not erased, to keep the indexes
    // of a running pass valid.
    if (slot < bullets_.size() && bullets_[slot] == &bullet) {
        bullets_[slot] = nullptr;
        ++gaps_;
    }
    bullet.LeaveField();
}

void BulletField::AddTarget(BulletTarget& target) {
    Target t;
    t.owner = engine::Ref<engine::Component>(&target);
    t.target = &target;
    t.collider = engine::Ref<engine::Collider>(target.GetComponent<engine::Collider>());
    t.id = nextId_++;
    targets_.push_back(std::move(t));
}

void BulletField::RemoveTarget(const BulletTarget& target) {
    const engine::Component* owner = &target;
    // Entries whose owner is already gone are swept out along with the one asked for.
    std::erase_if(targets_, [owner](const Target& t) { return t.owner.Get() == owner || !t.owner; });
}

bool BulletField::StillThere_(const Target& t) const {
    const engine::Collider* collider = t.collider.Get();
    return t.owner && collider && collider->isTrigger && collider->InPhysicsWorld();
}

void BulletField::PlaceTargets_() {
    placed_.clear();
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target& t = targets_[i];
        if (!StillThere_(t)) continue;
        const engine::Transform& at = t.collider->transform();
        const engine::ColliderShape shape = t.collider->Shape();
        if (!t.boxKnown || t.boxPoseVersion != at.PoseVersion() || !(t.boxShape == shape)) {
            t.box = shape.Scaled(at.LossyScale()).WorldBounds(at.Position(), at.Rotation());
            // Read after the pose: reading it may bring a stale pose up to date.
            t.boxPoseVersion = at.PoseVersion();
            t.boxShape = shape;
            t.boxKnown = true;
        }
        // The first box placed replaces the span, so nothing from the previous step carries over.
        const engine::Vec3 lo = t.box.Min(), hi = t.box.Max();
        spanMin_ = placed_.empty() ? lo : glm::min(spanMin_, lo);
        spanMax_ = placed_.empty() ? hi : glm::max(spanMax_, hi);
        placed_.push_back({t.box, i});
    }
    // The margin grows with the coordinates, as rounding does: a span from z 100 to 110 is widened
    // by 0.001 * 210 + 0.001 = 0.211 at both ends.
    const engine::Vec3 margin = 1e-3f * (glm::abs(spanMin_) + glm::abs(spanMax_)) + engine::Vec3(1e-3f);
    spanMin_ -= margin;
    spanMax_ += margin;
}

void BulletField::PhysicsStep(engine::World& world) {
    const float dt = world.time().FixedDeltaTime();
    PlaceTargets_();
    const size_t flying = bullets_.size();
    for (size_t i = 0; i < flying; ++i) {
        BulletMovement* bullet = bullets_[i];
        if (!bullet) continue;
        const engine::Vec3 p = bullet->Advance(dt);
        const float r = bullet->WorldRadius();
        const engine::Bounds reach{p, engine::Vec3(r)};
        // Far from every target and inside none: nothing to enter and nothing to leave.
        if (!bullet->InsideAnyTarget() && !MayTouchAny_(reach)) continue;
        inside_.clear();
        entered_.clear();
        for (const Placed& placed : placed_) {
            if (!MeetsAlongTheCourseFirst(placed.box, reach) || !targets_[placed.index].collider->TouchesSphere(p, r))
                continue;
            const std::uint32_t id = targets_[placed.index].id;
            inside_.push_back(id);
            if (!bullet->WasInside(id)) entered_.push_back(id);
        }
        // Swapped after the WasInside checks, which need the last step's list, and before the
        // reports, since a hit that lands the bullet clears its list.
        bullet->SwapInside(inside_);
        // A hit may put the bullet away or take the target out; neither is touched after that.
        for (std::uint32_t id : entered_) {
            // Landing nulls the slot, and a bullet fired again gets a new one, so a mismatch means
            // this flight is over.
            if (bullets_[i] != bullet) break;
            // Looked up afresh by id, because an earlier hit may have added or removed targets and
            // shifted their places.
            const auto t = std::find_if(targets_.begin(), targets_.end(), [id](const Target& x) { return x.id == id; });
            if (t != targets_.end() && StillThere_(*t)) t->target->BulletHit(bullet->gameObject());
        }
    }
    // Only a bullet put away leaves a gap; otherwise every bullet keeps its place.
    if (gaps_ == 0) return;
    std::erase(bullets_, nullptr);
    gaps_ = 0;
    // Land finds a bullet by its slot, so the slots must follow the closing up: with slot 1 empty,
    // the bullet in 2 moves to 1.
    for (size_t i = 0; i < bullets_.size(); ++i) bullets_[i]->MoveFieldSlot(i);
}

}  // namespace game
