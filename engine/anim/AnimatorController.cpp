/*
 * Looks up states, clips, parameters and layers by name, and lists the fields of the controller
 * types for the reflection system. The lookups scan from the front for an exact match, so the
 * first of two equal names is found; a miss gives -1 or null, which callers must check. State and
 * parameter indexes also fit the animator's run-time arrays, which are built in the same order.
 * The tables at the end carry the key names that controller assets are written with.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const char* ParameterKindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Trigger:
            return "trigger";
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Float:
            return "float";
        case AnimatorParameterKind::Int:
            return "int";
    }
    return "?";
}

// "AnyState" gets no special treatment here; Bind tests a transition's source for it before
// calling this.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The pointer may lead into the clips vector itself, so adding or removing inline clips can leave
// it dangling. Empty asset slots are skipped.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& c : clips)
        if (c.name == clipName) return &c;
    for (const auto& c : clipAssets)
        if (c && c->name == clipName) return c.get();
    return nullptr;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// The names stand in the order of the enumerators in the header; an enumerator added there needs
// its name at the same place here.
ZUVO_ENUM(AnimatorParameterKind, "Trigger", "Bool", "Float", "Int");
ZUVO_ENUM(ConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEquals");
ZUVO_ENUM(StateLoop, "Clip", "Loop", "Once");

ZUVO_RECORD(AnimatorParameter) {
    t.Field("name", &AnimatorParameter::name);
    t.Field("kind", &AnimatorParameter::kind);
    // The key differs from the member's name because default is a reserved word in C++.
    t.Field("default", &AnimatorParameter::defaultValue);
}

ZUVO_RECORD(AnimatorCondition) {
    t.Field("parameter", &AnimatorCondition::parameter);
    t.Field("mode", &AnimatorCondition::mode);
    t.Field("threshold", &AnimatorCondition::threshold);
}

ZUVO_RECORD(AnimatorTransition) {
    t.Field("from", &AnimatorTransition::from);
    t.Field("to", &AnimatorTransition::to);
    t.Field("conditions", &AnimatorTransition::conditions);
    t.Field("duration", &AnimatorTransition::duration);
    t.Field("offset", &AnimatorTransition::offset);
    t.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    t.Field("exitTime", &AnimatorTransition::exitTime);
    t.Field("interruptible", &AnimatorTransition::interruptible);
    t.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

ZUVO_RECORD(AnimatorState) {
    t.Field("name", &AnimatorState::name);
    t.Field("clip", &AnimatorState::clip);
    t.Field("speed", &AnimatorState::speed);
    t.Field("speedParameter", &AnimatorState::speedParameter);
    t.Field("loop", &AnimatorState::loop);
}

ZUVO_RECORD(AnimatorLayer) {
    t.Field("name", &AnimatorLayer::name);
    t.Field("weight", &AnimatorLayer::weight);
    t.Field("defaultState", &AnimatorLayer::defaultState);
    t.Field("states", &AnimatorLayer::states);
    t.Field("transitions", &AnimatorLayer::transitions);
}

ZUVO_RECORD(AnimatorController) {
    t.Field("parameters", &AnimatorController::parameters);
    t.Field("layers", &AnimatorController::layers);
    t.Field("clips", &AnimatorController::clips);
    t.Field("clipAssets", &AnimatorController::clipAssets);
}

}  // namespace engine
