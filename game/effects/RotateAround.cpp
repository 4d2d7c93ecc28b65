/*
 * Starts one endless tween of the local angles, tied to the game object. Linear easing keeps the
 * speed even where one turn meets the next.
 */
#include "game/effects/RotateAround.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace game {

ZUVO_COMPONENT(RotateAround, engine::Component) {}

void RotateAround::Started() {
    world()
        .tweens()
        .RotateLocalEuler(transform(), transform().LocalEulerAngles() + engine::Vec3(0, 360, 0), kTurnSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetTarget(gameObject());
}

}  // namespace game
