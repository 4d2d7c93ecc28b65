/*
 * Places its object once, at start, near a top corner of the main camera's view, chosen by
 * collectible type. Other types, or a world without a main camera, leave it where it was.
 */
#include "game/camera/ToCornerOfScreen.h"

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(ToCornerOfScreen, engine::Component) {
    t.Field("collectibleType", &ToCornerOfScreen::collectibleType);
}

void ToCornerOfScreen::Started() {
    engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) return;
    const float w = static_cast<float>(world().ScreenWidth()), h = static_cast<float>(world().ScreenHeight());
    // The offsets are in world units: a gem sits 1 left of and 1 below its corner, a key 1 right
    // and 2 below.
    if (collectibleType == CollectibleType::Gem)
        transform().SetPosition(camera->ScreenToWorldPoint(engine::Vec3(w, h, kDepth)) + engine::Vec3(-1, -1, 0));
    else if (collectibleType == CollectibleType::Key)
        transform().SetPosition(camera->ScreenToWorldPoint(engine::Vec3(0, h, kDepth)) + engine::Vec3(1, -2, 0));
}

}  // namespace game
