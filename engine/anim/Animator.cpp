#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/AnimationSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

std::uint64_t gNextSequence = 0;
const std::string kNoName;
// A clip of zero length still needs a period for its clock.
constexpr float kMinLength = 1e-3f;
// Loops of one state whose events may fire in a single frame.
constexpr long kMaxLoopsPerFrame = 64;

enum KindMask : unsigned {
    kTrigger = 1u << static_cast<int>(AnimatorParameterKind::Trigger),
    kBool = 1u << static_cast<int>(AnimatorParameterKind::Bool),
    kFloat = 1u << static_cast<int>(AnimatorParameterKind::Float),
    kInt = 1u << static_cast<int>(AnimatorParameterKind::Int),
};

const char* KindName(AnimatorParameterKind k) {
    switch (k) {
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

float ClipTime(float time, float length, bool loop) {
    if (loop) return time - std::floor(time / length) * length;
    return std::clamp(time, 0.0f, length);
}

}  // namespace

Animator::Animator() : sequence_(++gNextSequence) {}

Animator::~Animator() {
    if (system_) system_->Remove(*this);
}

void Animator::Enabled() {
    EnableAnimation(world()).Add(*this);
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
    if (!warned_.insert(key).second) return;
    std::fprintf(stderr, "Animator on %s: %s\n", gameObject().Path().c_str(), message.c_str());
}

// Binding ----------------------------------------------------------------------------------

bool Animator::EnsureBound() {
    if (!isBound_ || bound_ != controller) Bind();
    return bound_ != nullptr;
}

void Animator::Rebind() {
    Bind();
}

void Animator::Bind() {
    bound_ = controller;
    isBound_ = true;
    ++generation_;
    layers_.clear();
    bindings_.clear();
    parameters_.clear();
    if (!bound_) {
        ResolveClips();
        return;
    }
    const AnimatorController& c = *bound_;
    for (const auto& p : c.parameters) parameters_.push_back({p.kind});
    ResetParameters();

    for (const auto& def : c.layers) {
        LayerRun& layer = layers_.emplace_back();
        layer.def = &def;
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
            for (const auto& cond : t.conditions) {
                const int p = c.FindParameter(cond.parameter);
                if (p < 0) {
                    Warn("cond:" + cond.parameter,
                         "transition condition on unknown parameter \"" + cond.parameter + "\"");
                    ok = false;
                } else if (!ModeFits(cond.mode, c.parameters[p].kind)) {
                    Warn("mode:" + cond.parameter, "condition mode does not fit " +
                                                       std::string(KindName(c.parameters[p].kind)) +
                                                       " parameter \"" + cond.parameter + "\"");
                    ok = false;
                } else {
                    r.conditions.push_back({p, cond.mode, cond.threshold});
                }
            }
            if (ok) (any ? layer.anyTransitions : layer.transitions).push_back(std::move(r));
        }
    }
    ResolveClips();
    ResetLayers();
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const auto& c : heldClips_)
        if (c && c->name == name) return c.get();
    return bound_ ? bound_->FindClip(name) : nullptr;
}

void Animator::ResolveClips() {
    heldClips_ = clips;
    for (auto& layer : layers_) {
        const AnimatorLayer& def = *layer.def;
        layer.states.resize(def.states.size());
        for (size_t i = 0; i < def.states.size(); ++i) {
            const AnimatorState& sd = def.states[i];
            ResolvedState& s = layer.states[i];
            s.def = &sd;
            std::string_view clipName = sd.clip;
            for (const auto& o : clipOverrides)
                if (o.slot == clipName) {
                    clipName = o.clip;
                    break;
                }
            s.clip = clipName.empty() ? nullptr : FindClip(clipName);
            if (!s.clip && !clipName.empty())
                Warn("clip:" + std::string(clipName),
                     "no clip \"" + std::string(clipName) + "\" for state \"" + sd.name + "\"");
            s.length = s.clip ? std::max(s.clip->Length(), kMinLength) : 1.0f;
            s.loop = sd.loop == StateLoop::Loop || (sd.loop == StateLoop::Clip && s.clip && s.clip->loop);
            s.speedParameter = -1;
            if (!sd.speedParameter.empty()) {
                const int p = bound_->FindParameter(sd.speedParameter);
                if (p >= 0 && bound_->parameters[p].kind == AnimatorParameterKind::Float)
                    s.speedParameter = p;
                else
                    Warn("speed:" + sd.speedParameter, "state \"" + sd.name +
                                                           "\" has no float speed parameter \"" +
                                                           sd.speedParameter + "\"");
            }
            s.curveBindings.clear();
            if (s.clip)
                for (const auto& curve : s.clip->curves) s.curveBindings.push_back(BindingFor(curve));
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
    b.valid = true;
    return static_cast<int>(bindings_.size() - 1);
}

void Animator::ResetParameters() {
    if (!bound_) return;
    for (size_t i = 0; i < parameters_.size(); ++i) {
        Parameter& p = parameters_[i];
        p.b = false;
        p.f = 0;
        p.i = 0;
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

void Animator::ResetLayers() {
    for (auto& layer : layers_) {
        layer.weight = layer.def->weight;
        layer.inTransition = false;
        layer.next = Playback{};
        layer.current = Playback{};
        if (layer.defaultState >= 0) Enter(layer, layer.current, layer.defaultState, 0);
    }
}

// Parameters -------------------------------------------------------------------------------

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
        Warn("kind:" + std::string(name),
             std::string(verb) + ": \"" + std::string(name) + "\" is a " + KindName(p.kind) + " parameter");
        return nullptr;
    }
    return &p;
}

void Animator::SetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, kTrigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, kTrigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, kBool, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view name) {
    Parameter* p = FindParameter(name, kBool | kTrigger, "GetBool");
    return p && p->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParameter(name, kFloat, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) {
    Parameter* p = FindParameter(name, kFloat, "GetFloat");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(name, kInt, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view name) {
    Parameter* p = FindParameter(name, kInt, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::HasParameter(std::string_view name) {
    EnsureBound();
    return bound_ && bound_->FindParameter(name) >= 0;
}

// Layers and states ------------------------------------------------------------------------

Animator::LayerRun* Animator::Layer(int layer) {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Warn("layer:" + std::to_string(layer), "no layer " + std::to_string(layer));
        return nullptr;
    }
    return &layers_[layer];
}

int Animator::LayerCount() {
    EnsureBound();
    return static_cast<int>(layers_.size());
}

int Animator::LayerIndex(std::string_view name) {
    EnsureBound();
    return bound_ ? bound_->FindLayer(name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerRun* l = Layer(layer)) l->weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) {
    LayerRun* l = Layer(layer);
    return l ? l->weight : 0.0f;
}

const std::string& Animator::CurrentStateName(int layer) {
    LayerRun* l = Layer(layer);
    return l && l->current.state >= 0 ? l->states[l->current.state].def->name : kNoName;
}

const std::string& Animator::NextStateName(int layer) {
    LayerRun* l = Layer(layer);
    return l && l->inTransition ? l->states[l->next.state].def->name : kNoName;
}

std::vector<float> Animator::CurrentClipLengths(int layer) {
    std::vector<float> lengths;
    EnsureBound();
    LayerRun* l = Layer(layer);
    if (!l) return lengths;
    auto add = [&](const Playback& p) {
        if (p.state >= 0 && l->states[p.state].clip) lengths.push_back(l->states[p.state].length);
    };
    add(l->current);
    if (l->inTransition) add(l->next);
    return lengths;
}

bool Animator::IsInTransition(int layer) {
    LayerRun* l = Layer(layer);
    return l && l->inTransition;
}

float Animator::CurrentStateTime(int layer) {
    LayerRun* l = Layer(layer);
    return l && l->current.state >= 0 ? l->current.time : 0.0f;
}

float Animator::CurrentNormalizedTime(int layer) {
    LayerRun* l = Layer(layer);
    return l && l->current.state >= 0 ? l->current.time / l->states[l->current.state].length : 0.0f;
}

int Animator::LayerWithState(std::string_view state, int layer) {
    EnsureBound();
    if (layer >= 0)
        return layer < static_cast<int>(layers_.size()) && layers_[layer].def->FindState(state) >= 0 ? layer
                                                                                                     : -1;
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].def->FindState(state) >= 0) return static_cast<int>(i);
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int li = LayerWithState(state, layer);
    if (li < 0) {
        Warn("play:" + std::string(state), "Play: no state \"" + std::string(state) + "\"");
        return;
    }
    LayerRun& l = layers_[li];
    l.inTransition = false;
    l.next = Playback{};
    Enter(l, l.current, l.def->FindState(state), normalizedTime);
    ++generation_;
}

void Animator::CrossFade(std::string_view state, float durationSeconds, int layer, float normalizedTime) {
    if (durationSeconds <= 0) {
        Play(state, layer, normalizedTime);
        return;
    }
    const int li = LayerWithState(state, layer);
    if (li < 0) {
        Warn("play:" + std::string(state), "CrossFade: no state \"" + std::string(state) + "\"");
        return;
    }
    LayerRun& l = layers_[li];
    if (l.inTransition) l.current = l.next;
    Enter(l, l.next, l.def->FindState(state), normalizedTime);
    l.inTransition = true;
    l.interruptible = false;
    l.elapsed = 0;
    l.duration = durationSeconds;
}

void Animator::SetClipOverride(const std::string& slot, const std::string& clip) {
    auto it = std::find_if(clipOverrides.begin(), clipOverrides.end(),
                           [&](const auto& o) { return o.slot == slot; });
    if (it != clipOverrides.end())
        it->clip = clip;
    else
        clipOverrides.push_back({slot, clip});
    if (isBound_ && bound_ == controller) ResolveClips();
}

void Animator::ClearClipOverrides() {
    clipOverrides.clear();
    if (isBound_ && bound_ == controller) ResolveClips();
}

// Playing ----------------------------------------------------------------------------------

void Animator::Enter(LayerRun& layer, Playback& p, int state, float normalizedTime) {
    p.state = state;
    p.time = normalizedTime * layer.states[state].length;
    p.previousTime = p.time;
    p.fresh = true;
}

float Animator::StateSpeed(const ResolvedState& s) const {
    const float k = s.speedParameter >= 0 ? parameters_[s.speedParameter].f : 1.0f;
    return s.def->speed * k;
}

void Animator::Advance(LayerRun& layer, Playback& p, float dt) {
    p.previousTime = p.time;
    p.time += dt * StateSpeed(layer.states[p.state]);
}

bool Animator::ExitReached(const LayerRun& layer, const Playback& p, float exitTime) const {
    const ResolvedState& s = layer.states[p.state];
    const float n = p.time / s.length;
    if (n < exitTime) return false;
    if (!s.loop || exitTime >= 1) return true;
    // A looping state reaches an exit time below 1 again in every loop.
    const float prev = p.previousTime / s.length;
    return n - std::floor(n) >= exitTime || std::floor(n) > std::floor(prev);
}

bool Animator::ConditionsHold(const ResolvedTransition& t) const {
    for (const auto& c : t.conditions) {
        const Parameter& p = parameters_[c.parameter];
        const bool isInt = p.kind == AnimatorParameterKind::Int;
        const float value = isInt ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = p.b;
                break;
            case ConditionMode::IfNot:
                ok = !p.b;
                break;
            case ConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case ConditionMode::Less:
                ok = value < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = isInt ? p.i == static_cast<int>(std::lround(c.threshold)) : value == c.threshold;
                break;
            case ConditionMode::NotEquals:
                ok = isInt ? p.i != static_cast<int>(std::lround(c.threshold)) : value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(LayerRun& layer) {
    int source;
    if (!layer.inTransition)
        source = layer.current.state;
    else if (layer.interruptible)
        source = layer.next.state;
    else
        return false;
    if (source < 0) return false;
    return TryList(layer, layer.anyTransitions, source) || TryList(layer, layer.transitions, source);
}

bool Animator::TryList(LayerRun& layer, std::vector<ResolvedTransition>& list, int source) {
    for (const auto& t : list) {
        if (t.from >= 0 && t.from != source) continue;
        if (t.from < 0 && t.to == source && !t.def->canTransitionToSelf) continue;
        if (t.def->hasExitTime &&
            !ExitReached(layer, layer.inTransition ? layer.next : layer.current, t.def->exitTime))
            continue;
        if (!ConditionsHold(t)) continue;
        for (const auto& c : t.conditions) {
            Parameter& p = parameters_[c.parameter];
            if (p.kind == AnimatorParameterKind::Trigger) p.b = false;
        }
        StartTransition(layer, t);
        return true;
    }
    return false;
}

void Animator::StartTransition(LayerRun& layer, const ResolvedTransition& t) {
    if (layer.inTransition) layer.current = layer.next;
    layer.inTransition = false;
    layer.next = Playback{};
    if (t.def->duration <= 0) {
        Enter(layer, layer.current, t.to, t.def->offset);
        return;
    }
    Enter(layer, layer.next, t.to, t.def->offset);
    layer.inTransition = true;
    layer.interruptible = t.def->interruptible;
    layer.elapsed = 0;
    layer.duration = t.def->duration;
}

void Animator::CollectEvents(const ResolvedState& s, Playback& p) {
    const bool fresh = p.fresh;
    p.fresh = false;
    if (!s.clip || s.clip->events.empty()) return;
    const float a = p.previousTime;
    const float b = p.time;
    const bool forward = b >= a;
    const float lo = forward ? a : b;
    const float hi = forward ? b : a;
    // Forward play takes (a, b], backward [b, a); a state just entered also takes its entry time.
    auto inside = [&](float at) {
        if (at < lo || at > hi) return false;
        if (fresh) return true;
        return forward ? at > a : at < a;
    };
    const size_t first = pending_.size();
    const auto& events = s.clip->events;
    if (!s.loop) {
        for (const auto& e : events)
            if (inside(e.time)) pending_.push_back({&e, e.time});
    } else {
        long k0 = static_cast<long>(std::floor(lo / s.length));
        const long k1 = static_cast<long>(std::floor(hi / s.length));
        k0 = std::max(k0, k1 - kMaxLoopsPerFrame);
        for (long k = k0; k <= k1; ++k) {
            const float base = static_cast<float>(k) * s.length;
            for (const auto& e : events)
                if (inside(base + e.time)) pending_.push_back({&e, base + e.time});
        }
    }
    if (pending_.size() - first > 1)
        std::stable_sort(pending_.begin() + first, pending_.end(), [forward](const auto& x, const auto& y) {
            return forward ? x.at < y.at : x.at > y.at;
        });
}

void Animator::Update(float deltaSeconds) {
    if (!EnsureBound()) return;
    const float dt = deltaSeconds * speed;
    pending_.clear();
    for (auto& layer : layers_) {
        if (layer.current.state < 0) continue;
        Advance(layer, layer.current, dt);
        CollectEvents(layer.states[layer.current.state], layer.current);
        if (layer.inTransition) {
            Advance(layer, layer.next, dt);
            CollectEvents(layer.states[layer.next.state], layer.next);
            layer.elapsed += std::abs(dt);
            if (layer.elapsed >= layer.duration) {
                layer.current = layer.next;
                layer.next = Playback{};
                layer.inTransition = false;
            }
        }
        TryTransitions(layer);
    }
    ApplyPose();
    FireEvents();
}

// Pose ---------------------------------------------------------------------------------------

namespace {

Vec3 Mix(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void Animator::SampleState(const ResolvedState& s, const Playback& p, std::vector<Sample>& out,
                           std::vector<std::uint8_t>& has) {
    if (!s.clip) return;
    const float t = ClipTime(p.time, s.length, s.loop);
    const auto& curves = s.clip->curves;
    for (size_t i = 0; i < curves.size(); ++i) {
        const int b = s.curveBindings[i];
        if (b < 0) continue;
        if (!srcHas_[b] && !dstHas_[b]) touched_.push_back(b);
        const Vec3 v = curves[i].Evaluate(t);
        if (curves[i].property == CurveProperty::Rotation)
            out[b].q = EulerDegrees(v);
        else
            out[b].v = v;
        has[b] = 1;
    }
}

void Animator::ApplyPose() {
    auto blend = [](CurveProperty prop, const Sample& a, const Sample& b, float t) {
        Sample r;
        switch (prop) {
            case CurveProperty::Rotation:
                r.q = glm::slerp(a.q, b.q, t);
                break;
            case CurveProperty::Active:
                r = t >= 0.5f ? b : a;
                break;
            default:
                r.v = Mix(a.v, b.v, t);
                break;
        }
        return r;
    };
    written_.clear();
    for (auto& layer : layers_) {
        if (layer.current.state < 0 || layer.weight <= 0) continue;
        touched_.clear();
        SampleState(layer.states[layer.current.state], layer.current, src_, srcHas_);
        if (layer.inTransition) SampleState(layer.states[layer.next.state], layer.next, dst_, dstHas_);
        const float t = layer.inTransition ? Clamp01(layer.elapsed / layer.duration) : 0.0f;
        const float w = layer.weight;
        for (const int b : touched_) {
            const Binding& bd = bindings_[b];
            Sample v = srcHas_[b] ? src_[b] : bd.fallback;
            if (layer.inTransition) v = blend(bd.property, v, dstHas_[b] ? dst_[b] : bd.fallback, t);
            const Sample& under = outHas_[b] ? out_[b] : bd.fallback;
            out_[b] = w >= 1 ? v : blend(bd.property, under, v, w);
            if (!outHas_[b]) {
                outHas_[b] = 1;
                written_.push_back(b);
            }
            srcHas_[b] = 0;
            dstHas_[b] = 0;
        }
    }
    for (const int b : written_) {
        outHas_[b] = 0;
        const Binding& bd = bindings_[b];
        GameObject* obj = bd.target.Get();
        if (!obj) continue;
        const Sample& s = out_[b];
        switch (bd.property) {
            case CurveProperty::Position:
                obj->transform().SetLocalPosition(s.v);
                break;
            case CurveProperty::Rotation:
                obj->transform().SetLocalRotation(s.q);
                break;
            case CurveProperty::Scale:
                obj->transform().SetLocalScale(s.v);
                break;
            case CurveProperty::Active: {
                const bool active = s.v.x >= 0.5f;
                if (obj->ActiveSelf() != active) obj->SetActive(active);
                break;
            }
            case CurveProperty::Float:
                bd.floatTarget.Set(s.v.x);
                break;
        }
    }
}

void Animator::FireEvents() {
    if (pending_.empty()) return;
    const unsigned generation = generation_;
    // Handlers may rebind or jump, which ends this frame's events; copy what a call needs first.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& e : pending) {
        if (generation_ != generation || !IsActiveAndEnabled()) break;
        const std::string method = e.event->method;
        const MethodArg arg = e.event->argument.value;
        if (SendMessage(gameObject(), method, arg) == 0)
            Warn("event:" + method, "no component has a method \"" + method + "\" for an animation event");
    }
    if (pending_.empty()) pending_ = std::move(pending);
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
    t.Method("Play", &Animator::PlayState);
    t.Method("Rebind", &Animator::Rebind);
}

}  // namespace engine
