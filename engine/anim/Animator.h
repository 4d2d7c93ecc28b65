#pragma once
// Runs an AnimatorController on a game object: holds the parameter values, plays each layer's
// current state (and the next one during a cross-fade), writes the clips' curves to the
// object and its children and calls the clips' events on the object's components.
//
//   {"type": "Animator", "controller": {"asset": "Anim/Fade"}, "updateMode": "UnscaledTime",
//    "clipOverrides": [{"slot": "Attack", "clip": "BigAttack"}], "clips": [{"asset": "Anim/BigAttack"}]}
//
// The animation system advances it after LateFrame by the frame time times speed. It binds its
// controller on first use: curves find their objects then and their values at that moment are
// the pose a state falls back to where it has no curve of its own (during cross-fades and
// under lighter layers). A curve only writes while a playing state animates it.
//
// Events fire once each time play passes their time (also when one frame jumps over several,
// once per loop on looping states). During a cross-fade both states play, both fire events,
// and position, rotation and scale blend linearly from the old state's to the new one's.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CurveSampler.h"
#include "engine/anim/UpdateMode.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationSystem;

// Per-instance clip choice: states whose clip is named slot play clip instead.
struct ClipOverride {
    std::string slot;
    std::string clip;
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    // Kept for the game; clips carry no skeleton root to take motion from, so it changes nothing.
    bool applyRootMotion = false;
    AnimUpdateMode updateMode = AnimUpdateMode::Normal;
    // Off: becoming enabled again restarts every layer in its default state with default parameters.
    bool keepStateOnDisable = false;
    std::vector<ClipOverride> clipOverrides;
    // Clips of this instance, found before the controller's (for overrides).
    std::vector<std::shared_ptr<AnimationClip>> clips;

    Animator();
    ~Animator() override;

    // Parameters. Unknown names and wrong kinds are ignored with one line on stderr per name.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);
    bool HasParameter(std::string_view name);

    // Layers and states. Layer -1 in Play/CrossFade means the first layer that has the state.
    int LayerCount();
    int LayerIndex(std::string_view name);
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer);
    // The state playing (the source during a cross-fade); empty when there is none.
    const std::string& CurrentStateName(int layer = 0);
    // The target of the running cross-fade, or empty.
    const std::string& NextStateName(int layer = 0);
    bool IsInTransition(int layer = 0);
    // Lengths in seconds of the clips playing on a layer: the current state's, then the next
    // one's during a transition. Empty when nothing plays there.
    std::vector<float> CurrentClipLengths(int layer = 0);
    // Seconds into the current state / that over the clip length (counts on across loops).
    float CurrentStateTime(int layer = 0);
    float CurrentNormalizedTime(int layer = 0);
    // Jumps to a state at a normalised time, cancelling a running cross-fade.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void PlayState(const std::string& state) { Play(state); }
    // Cross-fades to a state over durationSeconds, as a transition would.
    void CrossFade(std::string_view state, float durationSeconds, int layer = -1, float normalizedTime = 0);

    // Swaps a clip for this instance; the playing states pick the new clip up at once.
    void SetClipOverride(const std::string& slot, const std::string& clip);
    void ClearClipOverrides();

    // Finds the curves' objects again, takes the current pose as the fallback pose and restarts
    // every layer in its default state with default parameters.
    void Rebind();

    // Advances by deltaSeconds x speed (the animation system calls this every frame).
    void Update(float deltaSeconds);

    void Enabled() override;
    void Disabled() override;

private:
    friend class AnimationSystem;

    using Sample = CurveSample;
    struct Binding {
        std::string path;
        CurveProperty property;
        std::string name;
        Ref<GameObject> target;
        AnimatedFloat floatTarget;
        Sample fallback;
        bool valid = false;
        // The last rotation written and what the transform kept of it (normalised), so an
        // unchanged pose is not written again: a write marks the object and all below it moved.
        bool rotationWritten = false;
        Quat writtenRotation{1, 0, 0, 0};
        Quat keptRotation{1, 0, 0, 0};
    };
    struct ResolvedCurve {
        CurveSampler sampler;
        int binding;
    };
    struct ResolvedState {
        const AnimatorState* def = nullptr;
        const AnimationClip* clip = nullptr;
        std::vector<ResolvedCurve> curves;  // the clip's curves that found their target
        float length = 1;
        bool loop = false;
        int speedParameter = -1;
    };
    struct ResolvedCondition {
        int parameter;
        ConditionMode mode;
        float threshold;
    };
    struct ResolvedTransition {
        const AnimatorTransition* def = nullptr;
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<ResolvedCondition> conditions;
    };
    struct Playback {
        int state = -1;
        float time = 0;
        float previousTime = 0;
        bool fresh = true;  // events at the entry time still fire
    };
    // The transitions that may leave one state, in the order they are tried (any-state ones
    // first), and the share of them that also waits for an exit time.
    struct Exits {
        std::vector<const ResolvedTransition*> all;
        std::vector<const ResolvedTransition*> timed;
    };
    struct LayerRun {
        const AnimatorLayer* def = nullptr;
        std::vector<ResolvedState> states;
        std::vector<ResolvedTransition> anyTransitions;
        std::vector<ResolvedTransition> transitions;
        std::vector<Exits> exits;  // per state
        // Conditions read parameters only: when none of the layer's changed and the source is the
        // one every transition failed from last time, only the exit-time ones can start now.
        std::uint64_t reads = 0;  // bit per parameter its conditions read; the last bit stands for the rest
        std::uint64_t readsVersion = 0;  // bumped when one of those changes value
        int failedSource = -1;
        std::uint64_t failedAtVersion = 0;
        int defaultState = -1;
        float weight = 1;
        Playback current;
        Playback next;
        bool inTransition = false;
        bool interruptible = false;
        float elapsed = 0;
        float duration = 0;
    };
    struct Parameter {
        AnimatorParameterKind kind;
        bool b = false;
        float f = 0;
        int i = 0;
    };
    struct PendingEvent {
        const AnimationEvent* event;
        float at;
    };

    // Inline: every frame and every parameter call asks.
    bool EnsureBound() {
        if (!isBound_ || bound_ != controller) Bind();
        return bound_ != nullptr;
    }
    void Bind();
    void ResolveClips();
    int BindingFor(const AnimationCurve& curve);
    void ResetParameters();
    void ResetLayers();
    const AnimationClip* FindClip(std::string_view name) const;
    // A clip from another file, loaded once and held while this animator lives.
    const AnimationClip* FileClip(std::string_view name, std::string* error);
    Parameter* FindParameter(std::string_view name, unsigned kinds, const char* verb);
    LayerRun* Layer(int layer);
    int LayerWithState(std::string_view state, int layer);
    void Enter(LayerRun& layer, Playback& p, int state, float normalizedTime);
    // Inline with the checks below: each runs for every layer of every animator every frame.
    void Advance(LayerRun& layer, Playback& p, float dt) {
        p.previousTime = p.time;
        p.time += dt * StateSpeed(layer.states[p.state]);
    }
    float StateSpeed(const ResolvedState& s) const {
        const float k = s.speedParameter >= 0 ? parameters_[s.speedParameter].f : 1.0f;
        return s.def->speed * k;
    }
    bool ExitReached(const LayerRun& layer, const Playback& p, float exitTime) const;
    bool ConditionsHold(const ResolvedTransition& t) const;
    void ResolveExits(LayerRun& layer);
    void NoteReads(LayerRun& layer);
    // The state transitions leave from: the current one, or the target of an interruptible
    // cross-fade; -1 while a cross-fade may not be cut.
    static int TransitionSource(const LayerRun& layer) {
        if (!layer.inTransition) return layer.current.state;
        return layer.interruptible ? layer.next.state : -1;
    }
    bool TryTransitions(LayerRun& layer) {
        const int source = TransitionSource(layer);
        if (source < 0) return false;
        // Nothing it reads has changed since every transition failed, and none waits for a time.
        if (layer.failedSource == source && layer.failedAtVersion == layer.readsVersion &&
            layer.exits[source].timed.empty())
            return false;
        return TryExits(layer, source);
    }
    bool TryExits(LayerRun& layer, int source);
    void ParameterChanged(size_t index);
    template <class T>
    void Assign(Parameter& p, T Parameter::*slot, T value);
    void StartTransition(LayerRun& layer, const ResolvedTransition& t);
    // Inline, as most clips have no events.
    void CollectEvents(const ResolvedState& s, Playback& p) {
        const bool fresh = p.fresh;
        p.fresh = false;
        if (s.clip && !s.clip->events.empty()) CollectClipEvents(s, p, fresh);
    }
    void CollectClipEvents(const ResolvedState& s, const Playback& p, bool fresh);
    void SampleState(ResolvedState& s, const Playback& p, std::vector<Sample>& out,
                     std::vector<std::uint8_t>& has);
    void ApplyPose();
    void FireEvents();
    void Warn(const std::string& key, const std::string& message);

    std::uint64_t sequence_;
    AnimationSystem* system_ = nullptr;
    std::shared_ptr<AnimatorController> bound_;
    std::vector<std::shared_ptr<AnimationClip>> heldClips_;
    // Clips from other files, by the full name the states use ("Meshes/Runner.glb#Run").
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> fileClips_;
    bool isBound_ = false;
    bool resetOnEnable_ = false;
    unsigned generation_ = 0;  // bumped by jumps and rebinds, so events stop firing after one
    std::vector<Parameter> parameters_;
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    // Per-frame scratch, sized to the bindings.
    std::vector<Sample> src_, dst_, out_;
    std::vector<std::uint8_t> srcHas_, dstHas_, outHas_;
    std::vector<int> touched_, written_;
    std::vector<PendingEvent> pending_;
    std::set<std::string> warned_;
};

}  // namespace engine
