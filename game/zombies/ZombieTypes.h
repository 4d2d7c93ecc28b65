#pragma once
// The zombie's states and choices, and the body parts a hit can land on.

namespace game {

enum class ZombieState { idle, Following, Hit, Attack, Death, Down, Standing, RunAway, Wander, Dancing };
// How a chasing zombie moves: walks, runs, or picks one of the two when it starts walking.
enum class ZombieBehaviour { random, walking, running };
// Whether a zombie chases the runner or keeps away from it; Random picks once on activation.
enum class ZombieMechanismBehaviour { Random, Follow, RunAway };
// Only Body to none have effects; the rest name limbs for content.
enum class TargetBodyPart { Body, Head, LUpArm, LLowArm, RUpArm, RLowArm, none, LArm, RArm, LFoot, RFoot };

}  // namespace game
