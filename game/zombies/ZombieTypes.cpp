/*
 * Registers text names for the zombie enums, each list in the order of its enumerators, so a
 * change to an enum must be mirrored here.
 */
#include "game/zombies/ZombieTypes.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_ENUM(ZombieState, "idle", "Following", "Hit", "Attack", "Death", "Down", "Standing", "RunAway", "Wander",
          "Dancing");
ZUVO_ENUM(ZombieBehaviour, "random", "walking", "running");
ZUVO_ENUM(ZombieMechanismBehaviour, "Random", "Follow", "RunAway");
ZUVO_ENUM(TargetBodyPart, "Body", "Head", "LUpArm", "LLowArm", "RUpArm", "RLowArm", "none", "LArm", "RArm", "LFoot",
          "RFoot");

}  // namespace game
