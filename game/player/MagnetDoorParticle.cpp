/*
 * Registers the particle reference; the component does nothing with it.
 */
#include "game/player/MagnetDoorParticle.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(MagnetDoorParticle, engine::Component) {
    t.Field("particle", &MagnetDoorParticle::particle);
}

}  // namespace game
