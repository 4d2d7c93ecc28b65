#pragma once
// A ragdoll that follows an animated skeleton. Each muscle is a bone object with a Rigidbody
// and the animated target it follows. While alive a kinematic puppet copies its targets every
// physics step; an active one is simulated and pulled towards them by the pin weight, so at 0
// it falls under gravity and forces. Kill() lets the pins go over killDuration. Joint
// components between the bones keep a limp puppet in one piece.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Rigidbody;

enum class PuppetState { Alive, Dead, Frozen };
enum class PuppetMode {
    Active,     // simulated, pinned to the targets
    Kinematic,  // bodies copy the targets
    Disabled,   // bones copy the targets and collide with nothing
};

struct Muscle {
    Ref<Rigidbody> rigidbody;  // on the bone; its Transform is the muscle's
    Ref<GameObject> target;    // the animated bone followed while alive
    float pinWeight = 1;       // this muscle's share of the puppet's pin weight

    Transform* MuscleTransform() const;
};

class Puppet : public Component {
public:
    std::vector<Muscle> muscles;
    PuppetState state = PuppetState::Alive;
    PuppetMode mode = PuppetMode::Active;
    float pinWeight = 1;              // 0..1, how hard active muscles are pulled to their targets
    float killDuration = 1;           // seconds over which Kill() releases the pins
    float blendTime = 0.1f;           // seconds a kinematic puppet takes to hand over to physics
    bool internalCollisions = false;  // whether the puppet's own bones collide

    // Dead at once; an active (or kinematic, which turns active) puppet goes limp gradually.
    void Kill();
    // Alive again, pins restored; the bones are pulled back to their targets.
    void Resurrect();
    // Holds the bones still where they are.
    void Freeze();
    void SetMode(PuppetMode next);
    // The pin weight in effect now, after killing and blending.
    float CurrentPinWeight() const;
    bool IsKilling() const { return state == PuppetState::Dead && killTimer_ < killDuration; }

    void PhysicsStep() override;

private:
    void SetUpCollisions();
    void Follow(Muscle& m, Rigidbody& rb);
    void Pull(Muscle& m, Rigidbody& rb, float pin, float dt);

    float killTimer_ = 0;
    float blendTimer_ = 1e9f;
    PuppetMode appliedMode_ = PuppetMode::Active;
    size_t collisionsSetFor_ = static_cast<size_t>(-1);
};

}  // namespace engine
