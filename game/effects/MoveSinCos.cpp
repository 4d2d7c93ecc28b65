/*
 * Each frame sets the position to the one stored at start plus an offset worked out afresh from
 * game time. Nothing builds up, so the path can't drift, but a move made elsewhere is overwritten
 * on the next frame.
 */
#include "game/effects/MoveSinCos.h"

#include <cmath>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_ENUM(MoveSpace, "Self", "World");

ZUVO_COMPONENT(MoveSinCos, engine::Component) {
    t.Field("sinDirection", &MoveSinCos::sinDirection);
    t.Field("sinAmplitude", &MoveSinCos::sinAmplitude);
    t.Field("sinSpeed", &MoveSinCos::sinSpeed);
    t.Field("sinOffset", &MoveSinCos::sinOffset);
    t.Field("cosDirection", &MoveSinCos::cosDirection);
    t.Field("cosAmplitude", &MoveSinCos::cosAmplitude);
    t.Field("cosSpeed", &MoveSinCos::cosSpeed);
    t.Field("cosOffset", &MoveSinCos::cosOffset);
    t.Field("space", &MoveSinCos::space);
}

void MoveSinCos::Started() {
    _initialPosition = transform().Position();
}

engine::Vec3 MoveSinCos::OffsetAt(double gameTime) const {
    auto direction = [&](engine::Vec3 d) {
        const float length = glm::length(d);
        if (length > 0) d /= length;
        // Scale is applied after normalising, so it stretches the swing: along y, amplitude 2 on
        // an object scaled by 3 reaches 6 units. A zero direction stays zero and its wave drops
        // out.
        if (space == MoveSpace::Self) d = transform().Rotation() * (transform().LossyScale() * d);
        return d;
    };
    const auto t = static_cast<float>(gameTime);
    return direction(sinDirection) * std::sin(t * sinSpeed + sinOffset) * sinAmplitude +
           direction(cosDirection) * std::cos(t * cosSpeed + cosOffset) * cosAmplitude;
}

void MoveSinCos::Frame() {
    transform().SetPosition(_initialPosition + OffsetAt(time().GameTime()));
}

}  // namespace game
