// Binding a controller: its clips (with this instance's overrides), the objects its curves
// write, checked transitions, and the parameters and layers it starts from.

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A clip of zero length still needs a period for its clock.
constexpr float kMinLength = 1e-3f;

// If and IfNot need a trigger or bool, the other four modes a float or int. A mode outside the
// enum fits nothing, so Bind drops a transition that uses one.
bool ModeFits(ConditionMode mode, AnimatorParameterKind kind) {
    switch (mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot:
            return kind == AnimatorParameterKind::Trigger || kind == AnimatorParameterKind::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return kind == AnimatorParameterKind::Float || kind == AnimatorParameterKind::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEquals:
            return kind == AnimatorParameterKind::Int || kind == AnimatorParameterKind::Float;
    }
    return false;
}

}  // namespace

void Animator::Rebind() {
    Bind();
}

void Animator::Bind() {
    // The layers and states below keep raw pointers into the controller; this shared pointer keeps
    // them valid even if the controller field is reassigned.
    bound_ = controller;
    // Set for a null controller too, so EnsureBound does not bind again on each call while there
    // is nothing to bind.
    isBound_ = true;
    ++generation_;
    layers_.clear();
    bindings_.clear();
    parameters_.clear();
    if (!bound_) {
        // With no layers this just takes over the instance's clips and shrinks the scratch arrays
        // to zero.
        ResolveClips();
        return;
    }
    const AnimatorController& c = *bound_;
    // Same order as the controller's list: conditions and speed parameters store an index that is
    // used on both.
    for (const auto& p : c.parameters) parameters_.push_back({p.kind});
    ResetParameters();

    for (const auto& def : c.layers) {
        LayerRun& layer = layers_.emplace_back();
        layer.def = &def;
        // -1 means the layer has nothing to enter: it has no states, or the named default was not
        // found, which the next check turns into the first state.
        layer.defaultState =
            def.defaultState.empty() ? (def.states.empty() ? -1 : 0) : def.FindState(def.defaultState);
        if (layer.defaultState < 0 && !def.defaultState.empty()) {
            Warn("default:" + def.name,
                 "layer \"" + def.name + "\" has no default state \"" + def.defaultState + "\"");
            layer.defaultState = def.states.empty() ? -1 : 0;
        }
        for (const auto& t : def.transitions) {
            ResolvedTransition r;
            r.def = &t;
            const bool any = t.from == kAnyState;
            // -1 stands for any state here but also for a failed lookup, so the checks below need
            // the any flag to tell them apart.
            r.from = any ? -1 : def.FindState(t.from);
            r.to = def.FindState(t.to);
            bool ok = true;
            if (!any && r.from < 0) {
                Warn("from:" + t.from, "transition from unknown state \"" + t.from + "\"");
                ok = false;
            }
            if (r.to < 0) {
                Warn("to:" + t.to, "transition to unknown state \"" + t.to + "\"");
                ok = false;
            }
            // One bad condition drops the whole transition, since running it with the rest would
            // let it start too easily. The loop still goes on, so later bad conditions are
            // reported as well.
            for (const auto& cond : t.conditions) {
                const int p = c.FindParameter(cond.parameter);
                if (p < 0) {
                    Warn("cond:" + cond.parameter,
                         "transition condition on unknown parameter \"" + cond.parameter + "\"");
                    ok = false;
                } else if (!ModeFits(cond.mode, c.parameters[p].kind)) {
                    Warn("mode:" + cond.parameter, "condition mode does not fit " +
                                                       std::string(ParameterKindName(c.parameters[p].kind)) +
                                                       " parameter \"" + cond.parameter + "\"");
                    ok = false;
                } else {
                    r.conditions.push_back({p, cond.mode, cond.threshold});
                }
            }
            if (ok) (any ? layer.anyTransitions : layer.transitions).push_back(std::move(r));
        }
    }
    // A second pass, because Exits holds pointers to the transitions: both lists must be complete
    // first, as a later push_back could move their elements.
    for (auto& layer : layers_) {
        layer.states.resize(layer.def->states.size());
        ResolveExits(layer);
        NoteReads(layer);
    }
    // Clips come first so that states have their def, length and loop set before ResetLayers
    // enters the default ones.
    ResolveClips();
    ResetLayers();
}

// Searches heldClips_, not the public clips list, so an edit to clips has no effect until
// ResolveClips copies it. Null entries are skipped.
const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const auto& c : heldClips_)
        if (c && c->name == name) return c.get();
    return bound_ ? bound_->FindClip(name) : nullptr;
}

// The returned pointer stays valid because fileClips_ shares ownership of the clip, and Bind does
// not clear that list. A failed lookup is not remembered, so the next ResolveClips asks again.
const AnimationClip* Animator::FileClip(std::string_view name, std::string* error) {
    for (const auto& [held, clip] : fileClips_)
        if (held == name) return clip.get();
    auto clip = FindFileClip(world(), name, error);
    if (clip) fileClips_.emplace_back(std::string(name), clip);
    return clip.get();
}

void Animator::ResolveClips() {
    // Copies the shared pointers, so the raw clip pointers in the states outlive a change to
    // clips.
    heldClips_ = clips;
    for (auto& layer : layers_) {
        const AnimatorLayer& def = *layer.def;
        layer.states.resize(def.states.size());
        for (size_t i = 0; i < def.states.size(); ++i) {
            const AnimatorState& sd = def.states[i];
            ResolvedState& s = layer.states[i];
            s.def = &sd;
            std::string_view clipName = sd.clip;
            // Matches the state's clip name, not the state's name. The first match wins and is not
            // looked up again: with Attack -> BigAttack and BigAttack -> Kick, a state using
            // Attack plays BigAttack.
            for (const auto& o : clipOverrides)
                if (o.slot == clipName) {
                    clipName = o.clip;
                    break;
                }
            // An override to an empty name silences the state without a warning.
            s.clip = clipName.empty() ? nullptr : FindClip(clipName);
            std::string why;
            if (!s.clip && NamesFileClip(clipName)) s.clip = FileClip(clipName, &why);
            if (!s.clip && !clipName.empty())
                Warn("clip:" + std::string(clipName), "no clip \"" + std::string(clipName) +
                                                          "\" for state \"" + sd.name + "\"" +
                                                          (why.empty() ? "" : ": " + why));
            // No clip gives a one-second state; a clip of length 0 gets 0.001 s, so dividing by
            // the length stays defined.
            s.length = s.clip ? std::max(s.clip->Length(), kMinLength) : 1.0f;
            s.loop = sd.loop == StateLoop::Loop || (sd.loop == StateLoop::Clip && s.clip && s.clip->loop);
            s.speedParameter = -1;
            if (!sd.speedParameter.empty()) {
                const int p = bound_->FindParameter(sd.speedParameter);
                // Int parameters are refused because StateSpeed reads the float slot. The index
                // then stays -1, which multiplies the speed by 1.
                if (p >= 0 && bound_->parameters[p].kind == AnimatorParameterKind::Float)
                    s.speedParameter = p;
                else
                    Warn("speed:" + sd.speedParameter, "state \"" + sd.name +
                                                           "\" has no float speed parameter \"" +
                                                           sd.speedParameter + "\"");
            }
            // Curves refer to bindings by index, as BindingFor may grow the vector. Bindings of
            // replaced clips stay until the next Bind, so indices and fallback values survive an
            // override change.
            s.curves.clear();
            if (s.clip)
                for (const auto& curve : s.clip->curves)
                    if (const int b = BindingFor(curve); b >= 0) s.curves.push_back({CurveSampler(curve), b});
        }
    }
    const size_t n = bindings_.size();
    src_.resize(n);
    dst_.resize(n);
    out_.resize(n);
    srcHas_.assign(n, 0);
    dstHas_.assign(n, 0);
    outHas_.assign(n, 0);
}

// Curves with the same path and property share one binding across clips and layers; the name
// counts for Float curves alone. Failed bindings stay in the list as invalid, so an object added
// later is not found until Bind clears them.
int Animator::BindingFor(const AnimationCurve& curve) {
    const bool named = curve.property == CurveProperty::Float;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        if (b.property == curve.property && b.path == curve.path && (!named || b.name == curve.name))
            return b.valid ? static_cast<int>(i) : -1;
    }
    Binding& b = bindings_.emplace_back();
    b.path = curve.path;
    b.property = curve.property;
    if (named) b.name = curve.name;
    Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
    if (!t) {
        Warn("path:" + curve.path, "no object at \"" + curve.path + "\" for a curve");
        return -1;
    }
    GameObject& obj = t->gameObject();
    b.target = &obj;
    switch (curve.property) {
        case CurveProperty::Position:
            b.fallback.v = t->LocalPosition();
            break;
        case CurveProperty::Rotation:
            b.fallback.q = t->LocalRotation();
            break;
        case CurveProperty::Scale:
            b.fallback.v = t->LocalScale();
            break;
        case CurveProperty::Active:
            // 1 or 0, on either side of the 0.5 threshold that active curves use.
            b.fallback.v.x = obj.ActiveSelf() ? 1.0f : 0.0f;
            break;
        case CurveProperty::Float: {
            std::string error;
            b.floatTarget = AnimatedFloat::Resolve(obj, curve.name, &error);
            if (!b.floatTarget.IsBound()) {
                Warn("float:" + curve.path + ":" + curve.name,
                     "cannot animate \"" + curve.name + "\": " + error);
                return -1;
            }
            b.fallback.v.x = b.floatTarget.Get();
            break;
        }
    }
    // Reached once the target is found and its fallback read; the early returns above leave the
    // entry invalid.
    b.valid = true;
    return static_cast<int>(bindings_.size() - 1);
}

void Animator::ResetParameters() {
    if (!bound_) return;
    // Makes failedAtVersion out of date, so TryTransitions tests all conditions again instead of
    // trusting its last failure.
    for (auto& layer : layers_) ++layer.readsVersion;
    for (size_t i = 0; i < parameters_.size(); ++i) {
        Parameter& p = parameters_[i];
        // Cleared first, since a default of a type not handled below leaves the parameter at zero.
        p.b = false;
        p.f = 0;
        p.i = 0;
        // Fills all three slots whatever the parameter's kind, so an int default of 1 on a float
        // parameter reads as 1.0. A float default of 0.5 gives true, 0.5 and 1, as lround rounds
        // halves away from zero.
        std::visit(
            [&p](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    p.b = v;
                    p.f = v ? 1.0f : 0.0f;
                    p.i = v ? 1 : 0;
                } else if constexpr (std::is_same_v<T, int>) {
                    p.b = v != 0;
                    p.f = static_cast<float>(v);
                    p.i = v;
                } else if constexpr (std::is_same_v<T, float>) {
                    p.b = v != 0;
                    p.f = v;
                    p.i = static_cast<int>(std::lround(v));
                }
            },
            bound_->parameters[i].defaultValue.value);
    }
}

// Drops weights set at run time and any cross-fade. A layer without states keeps state -1, which
// makes TryTransitions return at once.
void Animator::ResetLayers() {
    for (auto& layer : layers_) {
        layer.weight = layer.def->weight;
        layer.inTransition = false;
        layer.next = Playback{};
        layer.current = Playback{};
        if (layer.defaultState >= 0) Enter(layer, layer.current, layer.defaultState, 0);
    }
}

void Animator::SetClipOverride(const std::string& slot, const std::string& clip) {
    auto it = std::find_if(clipOverrides.begin(), clipOverrides.end(),
                           [&](const auto& o) { return o.slot == slot; });
    // Changes the first entry for the slot, the same one ResolveClips would pick if content lists
    // it twice.
    if (it != clipOverrides.end())
        it->clip = clip;
    else
        clipOverrides.push_back({slot, clip});
    // If not bound, or the controller was swapped, the next EnsureBound binds and applies the
    // overrides then. Otherwise clips are resolved in place and playback is untouched, so a
    // playing state keeps its time in seconds even if the new clip's length differs.
    if (isBound_ && bound_ == controller) ResolveClips();
}

void Animator::ClearClipOverrides() {
    clipOverrides.clear();
    if (isBound_ && bound_ == controller) ResolveClips();
}

}  // namespace engine
