/*
 * Switches a puppet between pinned, limp and recovering by driving its pinWeight. Unpin remembers
 * the weight and sets it to 0, GetUp starts a timer, and PhysicsStep raises the weight again until
 * the state is back to Puppet. During that rise the puppet's weight is overwritten at each step.
 */
#include "engine/ragdoll/PuppetBehaviour.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace engine {

Puppet* PuppetBehaviour::TargetPuppet() const {
    // Searched anew on each call, nearest choice first. The result can be null; the callers here
    // then still change their state.
    if (Puppet* p = puppet.Get()) return p;
    if (Puppet* p = gameObject().GetComponentInParent<Puppet>()) return p;
    return gameObject().GetComponentInChildren<Puppet>(true);
}

void PuppetBehaviour::Unpin() {
    if (state == PuppetBehaviourState::Unpinned) return;
    if (Puppet* p = TargetPuppet()) {
        // Getting up half way keeps the weight it was getting back to.
        if (state == PuppetBehaviourState::Puppet) pinBeforeUnpin_ = p->pinWeight;
        p->pinWeight = 0;
        if (p->mode == PuppetMode::Kinematic) p->SetMode(PuppetMode::Active);
    }
    state = PuppetBehaviourState::Unpinned;
    // Invoked last, so a listener finds the state and the weight already changed.
    onUnpinned.Invoke();
}

void PuppetBehaviour::GetUp() {
    if (state != PuppetBehaviourState::Unpinned) return;
    state = PuppetBehaviourState::GetUp;
    getUpTimer_ = 0;
}

void PuppetBehaviour::PhysicsStep() {
    if (state != PuppetBehaviourState::GetUp) return;
    getUpTimer_ += time().FixedDeltaTime();
    const float t = getUpTime > 0 ? std::min(1.0f, getUpTimer_ / getUpTime) : 1.0f;
    // With 0.8 remembered and getUpTime 2, the weight is 0.2 after 0.5 s.
    if (Puppet* p = TargetPuppet()) p->pinWeight = pinBeforeUnpin_ * t;
    if (t >= 1) state = PuppetBehaviourState::Puppet;
}

ZUVO_ENUM(PuppetBehaviourState, "Puppet", "Unpinned", "GetUp");

ZUVO_COMPONENT(PuppetBehaviour, Component) {
    t.Field("puppet", &PuppetBehaviour::puppet);
    t.Field("state", &PuppetBehaviour::state);
    t.Field("getUpTime", &PuppetBehaviour::getUpTime);
    t.Field("onUnpinned", &PuppetBehaviour::onUnpinned);
    t.Method("Unpin", &PuppetBehaviour::Unpin);
    t.Method("GetUp", &PuppetBehaviour::GetUp);
}

}  // namespace engine
