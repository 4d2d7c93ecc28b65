// The animator's life on its object and its step each frame. The rest is split by concern:
// AnimatorBinding.cpp (controller, clips and curve targets), AnimatorParameters.cpp,
// AnimatorStates.cpp (layers, states, transitions) and AnimatorPose.cpp (pose and events).

#include "engine/anim/Animator.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/AnimationSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

std::uint64_t gNextSequence = 0;

}  // namespace

Animator::Animator() : sequence_(++gNextSequence) {}

Animator::~Animator() {
    // The system holds raw pointers, so the animator must leave before it is destroyed.
    if (system_) system_->Remove(*this);
}

void Animator::Enabled() {
    EnableAnimation(world()).Add(*this);
    // Only a former Disabled sets the flag, so the first enabling resets nothing. An animator not
    // bound yet has no layers to restart.
    if (resetOnEnable_ && isBound_) {
        ResetParameters();
        ResetLayers();
        ++generation_;
    }
    resetOnEnable_ = false;
}

void Animator::Disabled() {
    if (system_) system_->Remove(*this);
    resetOnEnable_ = !keepStateOnDisable;
}

void Animator::Warn(const std::string& key, const std::string& message) {
    // Each key is reported once per animator, so a mistake repeated every frame prints one line.
    if (!warned_.insert(key).second) return;
    std::fprintf(stderr, "Animator on %s: %s\n", gameObject().Path().c_str(), message.c_str());
}

void Animator::Update(float deltaSeconds) {
    if (!EnsureBound()) return;
    const float dt = deltaSeconds * speed;
    pending_.clear();
    bool posing = false;  // whether any layer plays a clip or blends this frame
    for (auto& layer : layers_) {
        if (layer.current.state < 0) continue;
        Advance(layer, layer.current, dt);
        CollectEvents(layer.states[layer.current.state], layer.current);
        if (layer.inTransition) {
            Advance(layer, layer.next, dt);
            CollectEvents(layer.states[layer.next.state], layer.next);
            // The absolute value lets a fade finish under negative speed: a step of -0.02 plays
            // the clips backwards but still adds 0.02 here.
            layer.elapsed += std::abs(dt);
            if (layer.elapsed >= layer.duration) {
                // The target's playback is taken over with its time, so the new state goes on from
                // where the fade brought it.
                layer.current = layer.next;
                layer.next = Playback{};
                layer.inTransition = false;
            }
        }
        // Runs after a finished fade is settled, so a further transition can leave the new state
        // in the same frame.
        TryTransitions(layer);
        // Written as a negation so that a NaN weight still counts as posing.
        posing = posing || (!(layer.weight <= 0) &&
                            (layer.inTransition || layer.states[layer.current.state].clip != nullptr));
    }
    if (posing) ApplyPose();
    // Events wait until every layer has advanced and the pose is written. Handlers therefore see
    // this frame's pose, and one that calls Play does not change a layer in the middle of the
    // loop.
    if (!pending_.empty()) FireEvents();
}

// Registration -----------------------------------------------------------------------------

ZUVO_RECORD(ClipOverride) {
    t.Field("slot", &ClipOverride::slot);
    t.Field("clip", &ClipOverride::clip);
}

ZUVO_COMPONENT(Animator, Component) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Field("applyRootMotion", &Animator::applyRootMotion);
    t.Field("updateMode", &Animator::updateMode);
    t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    t.Field("clipOverrides", &Animator::clipOverrides);
    t.Field("clips", &Animator::clips);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
    // Bound to PlayState because Play takes further arguments, which a call with just a state name
    // does not supply.
    t.Method("Play", &Animator::PlayState);
    t.Method("Rebind", &Animator::Rebind);
}

}  // namespace engine
