#include "game/zombies/ZombieSkinPiece.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(ZombieSkinPiece, engine::Component) {
    t.Field("bone", &ZombieSkinPiece::bone);
    t.Field("sizer", &ZombieSkinPiece::sizer);
}

namespace {

struct Pose {
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 scale{1, 1, 1};
};

Pose Compose(const Pose& parent, const Pose& child) {
    return {parent.position + parent.rotation * (parent.scale * child.position), parent.rotation * child.rotation,
            parent.scale * child.scale};
}

Pose LocalOf(const engine::Transform& t) {
    return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

// The pose of t in the space of one of its ancestors (null: the world).
Pose PoseIn(const engine::Transform& t, const engine::Transform* space) {
    Pose pose = LocalOf(t);
    for (const engine::Transform* up = t.Parent(); up && up != space; up = up->Parent())
        pose = Compose(LocalOf(*up), pose);
    return pose;
}

bool IsAbove(const engine::Transform* above, const engine::Transform& t) {
    for (const engine::Transform* up = t.Parent(); up; up = up->Parent())
        if (up == above) return true;
    return false;
}

}  // namespace

void ZombieSkinPiece::Created() {
    offset_ = transform().LocalPosition();
    turn_ = transform().LocalRotation();
    size_ = transform().LocalScale();
    if (const engine::GameObject* on = bone.Get())
        for (engine::Transform* up = transform().Parent(); up; up = up->Parent())
            if (IsAbove(up, on->transform())) {
                space_ = &up->gameObject();
                break;
            }
}

void ZombieSkinPiece::LateFrame() {
    const engine::GameObject* on = bone.Get();
    if (!on) return;
    const engine::Transform* space = space_ ? &space_->transform() : nullptr;
    const Pose b = PoseIn(on->transform(), space);
    Pose want{b.position + b.rotation * (b.scale * offset_), b.rotation * turn_, size_ * b.scale};
    if (const engine::GameObject* s = sizer.Get()) want.scale *= s->transform().LocalScale();
    // Into the piece's own parent's space.
    const engine::Transform* parent = transform().Parent();
    const Pose p = parent ? PoseIn(*parent, space) : Pose{};
    const engine::Quat back = glm::inverse(p.rotation);
    transform().SetLocalPosition(back * (want.position - p.position) / p.scale);
    transform().SetLocalRotation(back * want.rotation);
    transform().SetLocalScale(want.scale / p.scale);
}

}  // namespace game
