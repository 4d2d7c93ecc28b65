#include "game/stackbattle/BulletField.h"

#include <algorithm>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stackbattle/BulletMovement.h"
#include "game/stackbattle/BulletTarget.h"

namespace game {

BulletField& BulletField::Of(engine::World& world) {
    if (auto* existing = world.FindSystem<BulletField>()) return *existing;
    auto made = std::make_shared<BulletField>();
    world.AddSystem(made);
    return *made;
}

void BulletField::Fly(BulletMovement& bullet) {
    bullet.EnterField(bullets_.size());
    bullets_.push_back(&bullet);
}

void BulletField::Land(BulletMovement& bullet) {
    const size_t slot = bullet.FieldSlot();
    if (slot < bullets_.size() && bullets_[slot] == &bullet) bullets_[slot] = nullptr;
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
    std::erase_if(targets_, [owner](const Target& t) { return t.owner.Get() == owner || !t.owner; });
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
        p.box = t.collider->Shape().Scaled(at.LossyScale()).WorldBounds(at.Position(), at.Rotation());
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
        if (placed_.empty() && !bullet->InsideAnyTarget()) continue;
        const float r = bullet->WorldRadius();
        const engine::Bounds reach{p, engine::Vec3(r)};
        inside_.clear();
        entered_.clear();
        for (const Placed& placed : placed_) {
            if (!placed.box.Intersects(reach) || !targets_[placed.index].collider->TouchesSphere(p, r)) continue;
            const std::uint32_t id = targets_[placed.index].id;
            inside_.push_back(id);
            if (!bullet->WasInside(id)) entered_.push_back(id);
        }
        bullet->SwapInside(inside_);
        // A hit may put the bullet away or take the target out; neither is touched after that.
        for (std::uint32_t id : entered_) {
            if (bullets_[i] != bullet) break;
            const auto t = std::find_if(targets_.begin(), targets_.end(), [id](const Target& x) { return x.id == id; });
            if (t != targets_.end() && StillThere_(*t)) t->target->BulletHit(bullet->gameObject());
        }
    }
    std::erase(bullets_, nullptr);
    for (size_t i = 0; i < bullets_.size(); ++i) bullets_[i]->MoveFieldSlot(i);
}

}  // namespace game
