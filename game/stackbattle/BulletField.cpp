#include "game/stackbattle/BulletField.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stackbattle/BulletMovement.h"
#include "game/stackbattle/BulletTarget.h"

namespace game {

namespace {

float SquaredDistanceToSegment(const engine::Vec3& p, const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const engine::Vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// Touching counts, as for triggers.
bool SphereTouches(const engine::ColliderShape& shape, const engine::Vec3& center, const engine::Quat& rotation,
                   const engine::Vec3& p, float r) {
    using Kind = engine::ColliderShape::Kind;
    switch (shape.kind) {
        case Kind::Box: {
            const engine::Vec3 local = glm::conjugate(rotation) * (p - center);
            const engine::Vec3 half = shape.size * 0.5f;
            const engine::Vec3 d = local - glm::clamp(local, -half, half);
            return glm::dot(d, d) <= r * r;
        }
        case Kind::Sphere: {
            const engine::Vec3 d = p - center;
            const float reach = r + shape.radius;
            return glm::dot(d, d) <= reach * reach;
        }
        case Kind::Capsule: {
            engine::Vec3 axis(0);
            axis[std::clamp(shape.direction, 0, 2)] = std::max(0.0f, shape.height * 0.5f - shape.radius);
            const engine::Vec3 reachAxis = rotation * axis;
            const float reach = r + shape.radius;
            return SquaredDistanceToSegment(p, center - reachAxis, center + reachAxis) <= reach * reach;
        }
    }
    return false;
}

}  // namespace

BulletField& BulletField::Of(engine::World& world) {
    if (auto* existing = world.FindSystem<BulletField>()) return *existing;
    auto made = std::make_shared<BulletField>();
    world.AddSystem(made);
    return *made;
}

void BulletField::Fly(BulletMovement& bullet) {
    bullet.inside_.clear();
    bullet.fieldSlot_ = bullets_.size();
    bullets_.push_back(&bullet);
}

void BulletField::Land(BulletMovement& bullet) {
    if (bullet.fieldSlot_ < bullets_.size() && bullets_[bullet.fieldSlot_] == &bullet)
        bullets_[bullet.fieldSlot_] = nullptr;
    bullet.fieldSlot_ = BulletMovement::kNotFlying;
    bullet.inside_.clear();
}

void BulletField::AddTarget(engine::Component& owner, BulletTarget& target) {
    targets_.push_back({engine::Ref<engine::Component>(&owner), &target,
                        engine::Ref<engine::Collider>(owner.GetComponent<engine::Collider>()), nextId_++});
}

void BulletField::RemoveTarget(const engine::Component& owner) {
    std::erase_if(targets_, [&owner](const Target& t) { return t.owner.Get() == &owner || !t.owner; });
}

bool BulletField::StillThere_(const Target& t) const {
    const engine::Collider* collider = t.collider.Get();
    return t.owner && collider && collider->isTrigger && collider->InPhysicsWorld();
}

void BulletField::PlaceTargets_() {
    placed_.clear();
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        if (!StillThere_(t)) continue;
        const engine::Transform& at = t.collider->transform();
        Placed p;
        p.shape = t.collider->Shape().Scaled(at.LossyScale());
        p.rotation = at.Rotation();
        p.center = at.Position() + p.rotation * p.shape.center;
        p.box = p.shape.WorldBounds(at.Position(), p.rotation);
        p.index = i;
        placed_.push_back(p);
    }
}

void BulletField::PhysicsStep(engine::World& world) {
    const float dt = world.time().FixedDeltaTime();
    PlaceTargets_();
    const size_t flying = bullets_.size();
    for (size_t i = 0; i < flying; ++i) {
        BulletMovement* bullet = bullets_[i];
        if (!bullet) continue;
        const engine::Vec3 p = bullet->Advance(dt);
        if (placed_.empty() && bullet->inside_.empty()) continue;
        const float r = bullet->WorldRadius();
        const engine::Bounds reach{p, engine::Vec3(r)};
        inside_.clear();
        entered_.clear();
        for (const Placed& placed : placed_) {
            if (!placed.box.Intersects(reach) || !SphereTouches(placed.shape, placed.center, placed.rotation, p, r))
                continue;
            const std::uint32_t id = targets_[placed.index].id;
            inside_.push_back(id);
            if (std::find(bullet->inside_.begin(), bullet->inside_.end(), id) == bullet->inside_.end())
                entered_.push_back(id);
        }
        bullet->inside_.swap(inside_);
        // A hit may put the bullet away or take the target out; neither is touched after that.
        for (std::uint32_t id : entered_) {
            if (bullets_[i] != bullet) break;
            const auto t = std::find_if(targets_.begin(), targets_.end(), [id](const Target& x) { return x.id == id; });
            if (t != targets_.end() && StillThere_(*t)) t->target->BulletHit(bullet->gameObject());
        }
    }
    std::erase(bullets_, nullptr);
    for (size_t i = 0; i < bullets_.size(); ++i) bullets_[i]->fieldSlot_ = i;
}

}  // namespace game
