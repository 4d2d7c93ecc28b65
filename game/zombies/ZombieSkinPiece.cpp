#include "game/zombies/ZombieSkinPiece.h"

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
}

void ZombieSkinPiece::LateFrame() {
    const engine::GameObject* on = bone.Get();
    if (!on) return;
    const engine::Transform& b = on->transform();
    engine::Vec3 scale = size_ * b.LocalScale();
    if (const engine::GameObject* s = sizer.Get()) scale *= s->transform().LocalScale();
    transform().SetPosition(b.TransformPoint(offset_));
    transform().SetRotation(b.Rotation() * turn_);
    // The pieces sit under unscaled holders, so local scale is the world size.
    transform().SetLocalScale(scale);
}

}  // namespace game
