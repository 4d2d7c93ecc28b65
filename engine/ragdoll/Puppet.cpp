/*
 * Moves a ragdoll's bodies once per physics step. PhysicsStep notices a mode change, settles which
 * bones collide, works out one pin weight for the puppet, and then copies a bone from its target
 * (Follow) or steers its velocity there (Pull). Kill, Resurrect, Freeze and SetMode set only
 * state, mode and timer, so the bodies react at the next step. The timers advance at the end of a
 * step, after the weight they shape has been used.
 */
#include "engine/ragdoll/Puppet.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace engine {

Transform* Muscle::MuscleTransform() const {
    Rigidbody* rb = rigidbody.Get();
    return rb ? &rb->transform() : nullptr;
}

void Puppet::Kill() {
    if (state == PuppetState::Dead) return;
    state = PuppetState::Dead;
    killTimer_ = 0;
    // The next step sees the change from Kinematic and restarts the blend; coming from Disabled
    // starts none.
    if (mode != PuppetMode::Active) SetMode(PuppetMode::Active);
}

void Puppet::Resurrect() {
    if (state == PuppetState::Alive) return;
    state = PuppetState::Alive;
    killTimer_ = 0;
}

void Puppet::Freeze() {
    state = PuppetState::Frozen;
}

void Puppet::SetMode(PuppetMode next) {
    mode = next;
}

// The blend is applied last, over the kill fade: with a weight of 0.4, blendTime 0.1 and 0.05 s
// gone, the result is 1 - 0.6 * 0.5 = 0.7.
float Puppet::CurrentPinWeight() const {
    float w = std::clamp(pinWeight, 0.0f, 1.0f);
    // With pinWeight 0.8, killDuration 2 and 0.5 s since Kill(), 0.8 * 0.75 = 0.6 is left; a
    // duration of 0 drops the pins at once.
    if (state == PuppetState::Dead)
        w *= killDuration > 0 ? std::max(0.0f, 1.0f - killTimer_ / killDuration) : 0.0f;
    // Leaving kinematic mode starts fully pinned and eases to the weight above.
    if (blendTime > 0 && blendTimer_ < blendTime) w = 1.0f + (w - 1.0f) * (blendTimer_ / blendTime);
    return w;
}

void Puppet::PhysicsStep() {
    const float dt = time().FixedDeltaTime();
    // Comparing with the mode of the last step also catches a mode written straight to the field.
    if (mode != appliedMode_) {
        if (appliedMode_ == PuppetMode::Kinematic && mode == PuppetMode::Active) blendTimer_ = 0;
        appliedMode_ = mode;
    }
    SetUpCollisions();
    // A dead puppet is simulated even if its mode is changed after Kill().
    const PuppetMode effective = state == PuppetState::Dead ? PuppetMode::Active : mode;
    const float pin = CurrentPinWeight();
    for (Muscle& m : muscles) {
        Rigidbody* rb = m.rigidbody.Get();
        if (!rb) continue;
        // Frozen goes before the mode; an Active step after Resurrect() clears isKinematic again.
        if (state == PuppetState::Frozen) {
            rb->isKinematic = true;
            continue;
        }
        switch (effective) {
            case PuppetMode::Disabled:
                rb->detectCollisions = false;
                Follow(m, *rb);
                break;
            case PuppetMode::Kinematic:
                rb->detectCollisions = true;
                Follow(m, *rb);
                break;
            case PuppetMode::Active:
                rb->detectCollisions = true;
                rb->isKinematic = false;
                Pull(m, *rb, pin * std::clamp(m.pinWeight, 0.0f, 1.0f), dt);
                break;
        }
    }
    if (state == PuppetState::Dead && killTimer_ < killDuration) killTimer_ += dt;
    if (blendTimer_ < blendTime) blendTimer_ += dt;
}

void Puppet::SetUpCollisions() {
    // Count and flag in one number: 15 muscles give 30, or 31 with internal collisions. The pairs
    // are set again only when it changes, and the starting value makes the first step do it.
    const size_t key = muscles.size() * 2 + (internalCollisions ? 1 : 0);
    if (key == collisionsSetFor_) return;
    collisionsSetFor_ = key;
    PhysicsWorld& physics = EnablePhysics(world());
    for (size_t i = 0; i < muscles.size(); ++i)
        for (size_t j = i + 1; j < muscles.size(); ++j)
            if (Rigidbody* a = muscles[i].rigidbody.Get())
                if (Rigidbody* b = muscles[j].rigidbody.Get())
                    physics.IgnoreCollision(*a, *b, !internalCollisions);
}

void Puppet::Follow(Muscle& m, Rigidbody& rb) {
    // Set before the target is checked, so a muscle without a target holds its place instead of
    // falling.
    rb.isKinematic = true;
    GameObject* target = m.target.Get();
    if (!target) return;
    Transform& bone = rb.transform();
    bone.SetPosition(target->transform().Position());
    bone.SetRotation(target->transform().Rotation());
}

// Sets the velocities that would carry the bone onto its target within one step (gravity
// included), blended with the simulated ones by pin.
void Puppet::Pull(Muscle& m, Rigidbody& rb, float pin, float dt) {
    GameObject* target = m.target.Get();
    if (!target || pin <= 0 || dt <= 0) return;
    const Transform& bone = rb.transform();
    const Transform& goal = target->transform();
    // A gap of 0.1 and a step of 0.02 ask for a velocity of 5. What gravity will add during the
    // step is taken off first.
    Vec3 linear = (goal.Position() - bone.Position()) / dt;
    if (rb.useGravity) linear -= EnablePhysics(world()).Gravity() * dt;
    rb.velocity += (linear - rb.velocity) * pin;

    Quat turn = goal.Rotation() * glm::inverse(bone.Rotation());
    // q and -q are the same rotation; a positive w picks the shorter way, so 350 degrees becomes
    // 10 the other way.
    if (turn.w < 0) turn = -turn;
    const Vec3 axis(turn.x, turn.y, turn.z);
    const float s = glm::length(axis);
    // The axis part has the length of the half angle's sine and w is its cosine, hence the doubled
    // atan2. Near zero there is no direction to divide out.
    const Vec3 angular = s > 1e-6f ? axis / s * (2.0f * std::atan2(s, turn.w) / dt) : Vec3(0);
    rb.angularVelocity += (angular - rb.angularVelocity) * pin;
}

// Names follow the enumerator order, because ReadEnum returns a name's position as the value.
ZUVO_ENUM(PuppetState, "Alive", "Dead", "Frozen");
ZUVO_ENUM(PuppetMode, "Active", "Kinematic", "Disabled");

ZUVO_RECORD(Muscle) {
    t.Field("rigidbody", &Muscle::rigidbody);
    t.Field("target", &Muscle::target);
    t.Field("pinWeight", &Muscle::pinWeight);
}

ZUVO_COMPONENT(Puppet, Component) {
    t.Field("muscles", &Puppet::muscles);
    t.Field("state", &Puppet::state);
    t.Field("mode", &Puppet::mode);
    t.Field("pinWeight", &Puppet::pinWeight);
    t.Field("killDuration", &Puppet::killDuration);
    t.Field("blendTime", &Puppet::blendTime);
    t.Field("internalCollisions", &Puppet::internalCollisions);
    t.Method("Kill", &Puppet::Kill);
    t.Method("Resurrect", &Puppet::Resurrect);
    t.Method("Freeze", &Puppet::Freeze);
}

}  // namespace engine
