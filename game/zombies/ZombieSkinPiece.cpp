#include "game/zombies/ZombieSkinPiece.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(ZombieSkinPiece, engine::Component) {
    t.Field("bone", &ZombieSkinPiece::bone);
    t.Field("sizer", &ZombieSkinPiece::sizer);
}

void ZombieSkinPiece::Created() {
    offset_ = transform().LocalPosition();
    turn_ = transform().LocalRotation();
    size_ = transform().LocalScale();
    // Only the picture shows where a piece sits; no rule of the game reads it.
    if (world().NothingDrawn()) SetEnabled(false);
}

void ZombieSkinPiece::LateFrame() {
    const engine::GameObject* on = bone.Get();
    if (!on) return;
    // World poses are cached by the transforms, and the bone's and this parent's are read by
    // others each frame too, so working in world space reuses what is already known.
    const engine::Transform& b = on->transform();
    const engine::Vec3 bonePosition = b.Position();
    const engine::Quat boneRotation = b.Rotation();
    const engine::Vec3 boneScale = b.LossyScale();
    engine::Vec3 scale = size_ * boneScale;
    if (const engine::GameObject* s = sizer.Get()) scale *= s->transform().LocalScale();
    const engine::Vec3 position = bonePosition + boneRotation * (boneScale * offset_);
    const engine::Quat rotation = boneRotation * turn_;
    engine::Transform& t = transform();
    const engine::Transform* parent = t.Parent();
    if (!parent) {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        t.SetLocalScale(scale);
        return;
    }
    // World rotations are products of unit ones, so the conjugate undoes the parent's turn.
    const engine::Vec3 parentScale = parent->LossyScale();
    const engine::Quat back = glm::conjugate(parent->Rotation());
    t.SetLocalPosition(back * (position - parent->Position()) / parentScale);
    t.SetLocalRotation(back * rotation);
    t.SetLocalScale(scale / parentScale);
}

}  // namespace game
