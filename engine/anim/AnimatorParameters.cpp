// The animator's parameters: triggers, flags, values and counts by name.

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

namespace {

// One bit per kind, so a caller can accept several at once: kBool | kTrigger is 2 | 1 = 3.
enum KindMask : unsigned {
    kTrigger = 1u << static_cast<int>(AnimatorParameterKind::Trigger),
    kBool = 1u << static_cast<int>(AnimatorParameterKind::Bool),
    kFloat = 1u << static_cast<int>(AnimatorParameterKind::Float),
    kInt = 1u << static_cast<int>(AnimatorParameterKind::Int),
};

}  // namespace

// The shared entry for the setters and getters: binds if needed, finds the name and checks its
// kind. It warns and returns null on a miss or a wrong kind: SetFloat on an Int parameter tests 4
// against 8 and fails. The pointer goes stale at the next bind, which rebuilds parameters_.
Animator::Parameter* Animator::FindParameter(std::string_view name, unsigned kinds, const char* verb) {
    EnsureBound();
    const int i = bound_ ? bound_->FindParameter(name) : -1;
    if (i < 0) {
        Warn("param:" + std::string(name),
             std::string(verb) + ": no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    Parameter& p = parameters_[i];
    if (!(kinds & (1u << static_cast<int>(p.kind)))) {
        Warn("kind:" + std::string(name), std::string(verb) + ": \"" + std::string(name) + "\" is a " +
                                              ParameterKindName(p.kind) + " parameter");
        return nullptr;
    }
    return &p;
}

namespace {

// Parameters from index 63 up share the last bit. A change to number 70 may then retest a layer
// that reads only number 65, which costs time but misses nothing.
std::uint64_t ReadBit(size_t index) {
    return std::uint64_t{1} << std::min<size_t>(index, 63);
}

}  // namespace

void Animator::ParameterChanged(size_t index) {
    for (auto& layer : layers_)
        if (layer.reads & ReadBit(index)) ++layer.readsVersion;
}

// Covers transition conditions only; a state's speed parameter adds no bit, so changing it does
// not cause a retest.
void Animator::NoteReads(LayerRun& layer) {
    for (const auto* list : {&layer.anyTransitions, &layer.transitions})
        for (const auto& t : *list)
            for (const auto& c : t.conditions) layer.reads |= ReadBit(static_cast<size_t>(c.parameter));
}

// Transitions are only tried again in full after a value they read changed, so every write
// says so. Values that compare equal (0 and -0) test the same in every condition.
template <class T>
void Animator::Assign(Parameter& p, T Parameter::*slot, T value) {
    // NaN is not equal to itself, so writing it counts as a change each time.
    const bool changed = !(p.*slot == value);
    p.*slot = value;
    // The index comes from the address, so p must be an element of parameters_.
    if (changed) ParameterChanged(static_cast<size_t>(&p - parameters_.data()));
}

void Animator::SetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, kTrigger, "SetTrigger")) Assign(*p, &Parameter::b, true);
}
void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, kTrigger, "ResetTrigger")) Assign(*p, &Parameter::b, false);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, kBool, "SetBool")) Assign(*p, &Parameter::b, value);
}
// Reads a trigger without using it up; a missing parameter reads as false.
bool Animator::GetBool(std::string_view name) {
    Parameter* p = FindParameter(name, kBool | kTrigger, "GetBool");
    return p && p->b;
}
// Writes only f. The b and i forms keep their default, which does no harm to the getters, as they
// read the slot of the parameter's own kind.
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParameter(name, kFloat, "SetFloat")) Assign(*p, &Parameter::f, value);
}
float Animator::GetFloat(std::string_view name) {
    Parameter* p = FindParameter(name, kFloat, "GetFloat");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(name, kInt, "SetInteger")) Assign(*p, &Parameter::i, value);
}
int Animator::GetInteger(std::string_view name) {
    Parameter* p = FindParameter(name, kInt, "GetInteger");
    return p ? p->i : 0;
}
// Accepts any kind and gives no warning, so it suits a test before a set or get.
bool Animator::HasParameter(std::string_view name) {
    EnsureBound();
    return bound_ && bound_->FindParameter(name) >= 0;
}

}  // namespace engine
