/*
 * Each frame the bar copies the main camera's rotation and moves to its owner's position plus an
 * offset that does not turn with the owner.
 */
#include "game/ui/HpBarPosition.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(HpBarPosition, engine::Component) {
    t.Field("distY", &HpBarPosition::distY);
    t.Field("distZ", &HpBarPosition::distZ);
    t.Field("owner", &HpBarPosition::owner);
}

void HpBarPosition::Frame() {
    engine::Transform& own = transform();
    if (engine::Camera* camera = engine::Camera::Main(world()))
        own.SetRotation(camera->transform().Rotation());
    // Without an owner the bar stays where it is.
    if (owner) own.SetPosition(owner->transform().Position() + engine::Vec3(0, distY, distZ));
}

}  // namespace game
