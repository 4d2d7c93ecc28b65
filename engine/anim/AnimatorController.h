#pragma once
// The state machine an Animator runs: parameters, layers of states that each play a clip, and
// transitions between states on parameter conditions and/or exit times. Shared by every
// animator that uses it; content keeps it as a record asset:
//
//   {"record": "AnimatorController", "fields": {
//     "parameters": [{"name": "IN", "kind": "Trigger"}, {"name": "Speed", "kind": "Float", "default": 1}],
//     "layers": [{"name": "Base", "defaultState": "Idle",
//       "states": [{"name": "Idle", "clip": "Idle"}, {"name": "In", "clip": "FadeIn", "loop": "Once"}],
//       "transitions": [
//         {"from": "AnyState", "to": "In", "conditions": [{"parameter": "IN", "mode": "If"}]},
//         {"from": "In", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.2}]}],
//     "clips": [ inline AnimationClip fields ... ],
//     "clipAssets": [{"asset": "Anim/Punch"}]}}
//
// Any-state transitions are tried before the current state's own, each list in order; the
// first whose conditions all hold (and whose exit time has passed, if it has one) starts, and
// the triggers it tested are used up. Change a controller before animators bind it, or call
// Animator::Rebind() after.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/ui/BoundCall.h"

namespace engine {

enum class AnimatorParameterKind { Trigger, Bool, Float, Int };
// "trigger", "bool", "float" or "int", for messages.
const char* ParameterKindName(AnimatorParameterKind kind);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    BoundArgument defaultValue;  // "default": true, 3 or 0.5
};

enum class ConditionMode {
    If,         // bool or trigger is set
    IfNot,      // bool or trigger is not set
    Greater,    // float or int above threshold
    Less,       // float or int below threshold
    Equals,     // int equals threshold
    NotEquals,  // int differs from threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

inline constexpr std::string_view kAnyState = "AnyState";

struct AnimatorTransition {
    std::string from;  // a state name, or "AnyState"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0;  // seconds of cross-fade; 0 switches at once
    float offset = 0;    // normalised time the target starts at
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source; below 1 on a looping state: each loop
    // While this transition runs, transitions from its target (and any-state ones) may cut in;
    // the target then becomes the source of the new one.
    bool interruptible = false;
    // Any-state transitions skip a target that is already playing unless this is set.
    bool canTransitionToSelf = false;
};

enum class StateLoop { Clip, Loop, Once };

struct AnimatorState {
    std::string name;
    std::string clip;  // clip name; empty plays nothing (a wait state of one second)
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying speed, or empty
    StateLoop loop = StateLoop::Clip;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view stateName) const;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationClip> clips;
    std::vector<std::shared_ptr<AnimationClip>> clipAssets;

    // Inline clips first, then the clip assets; null when none has the name.
    const AnimationClip* FindClip(std::string_view clipName) const;
    int FindParameter(std::string_view parameterName) const;
    int FindLayer(std::string_view layerName) const;
};

}  // namespace engine
