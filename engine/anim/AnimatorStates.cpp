// Layers and states: what plays, jumps and cross-fades, and stepping through the
// controller's transitions.

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"

namespace engine {

namespace {

// The name getters return references, so this lasting empty string stands in when there is no
// state to name.
const std::string kNoName;

}  // namespace

// Gives null for an index out of range, which callers have to test. The warning's key holds the
// index, so each bad index is told apart from the others.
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
    // A current state below 0 means nothing has been entered yet, so it must be tested before it
    // is used as an index.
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
        // States without a clip add nothing, so the list holds none, one or two lengths, with the
        // current state's first.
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
    // The quotient is not wrapped: a time of 3 in a state of length 2 gives 1.5, halfway through
    // the second loop.
    return l && l->current.state >= 0 ? l->current.time / l->states[l->current.state].length : 0.0f;
}

// A layer of 0 or more is the only one looked at. A negative one searches from layer 0 upwards,
// and the first layer that has the state wins. The result is -1 when none does.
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
    // Any running fade is dropped before the jump, so nothing of the old target stays behind in
    // next.
    l.inTransition = false;
    l.next = Playback{};
    Enter(l, l.current, l.def->FindState(state), normalizedTime);
    ++generation_;
}

void Animator::CrossFade(std::string_view state, float durationSeconds, int layer, float normalizedTime) {
    // A fade without length is a plain jump, so Play does all the work, its warning included.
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
    // When a fade is already running, its target becomes the state to fade from and the older
    // source is dropped, so a layer never blends more than two. This has to come before Enter,
    // which overwrites next.
    if (l.inTransition) l.current = l.next;
    Enter(l, l.next, l.def->FindState(state), normalizedTime);
    l.inTransition = true;
    l.interruptible = false;
    l.elapsed = 0;
    l.duration = durationSeconds;
}

// Places p in a state at a fraction of its length: 0.25 in a state of length 2 starts at 0.5. The
// previous time is set to the same value, so no stretch of play seems to lie behind it. The state
// must be a valid index.
void Animator::Enter(LayerRun& layer, Playback& p, int state, float normalizedTime) {
    p.state = state;
    p.time = normalizedTime * layer.states[state].length;
    p.previousTime = p.time;
    p.fresh = true;
}

bool Animator::ExitReached(const LayerRun& layer, const Playback& p, float exitTime) const {
    const ResolvedState& s = layer.states[p.state];
    const float n = p.time / s.length;
    if (n < exitTime) return false;
    // Exit times of 1 and more count whole loops, so having passed one once is enough.
    if (!s.loop || exitTime >= 1) return true;
    // A looping state reaches an exit time below 1 again in every loop.
    const float prev = p.previousTime / s.length;
    // With an exit time of 0.8, a step from 0.7 to 1.1 has a fraction of only 0.1, but the loop
    // count went from 0 to 1, so the exit was passed on the way. A step from 1.4 to 1.5 meets
    // neither test.
    return n - std::floor(n) >= exitTime || std::floor(n) > std::floor(prev);
}

// Every condition must hold, so a transition without conditions always passes.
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
                // Int parameters are compared with the threshold rounded to the nearest whole
                // number, halves away from zero, so 2.5 matches 3. Floats must match exactly.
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

// Sorts the transitions by the state they can leave, so TryExits need not search them all. The
// lists point into the layer's own transition vectors and must be built again whenever those
// change. The remembered failure belongs to the old lists, so it is cleared too.
void Animator::ResolveExits(LayerRun& layer) {
    layer.exits.assign(layer.states.size(), {});
    layer.failedSource = -1;
    for (size_t source = 0; source < layer.exits.size(); ++source) {
        Exits& e = layer.exits[source];
        auto add = [&](const ResolvedTransition& t) {
            e.all.push_back(&t);
            if (t.def->hasExitTime) e.timed.push_back(&t);
        };
        // These come first in the list, which gives them precedence over the state's own
        // transitions in TryExits.
        for (const auto& t : layer.anyTransitions)
            if (t.to != static_cast<int>(source) || t.def->canTransitionToSelf) add(t);
        for (const auto& t : layer.transitions)
            if (t.from == static_cast<int>(source)) add(t);
    }
}

bool Animator::TryExits(LayerRun& layer, int source) {
    // If the same source failed before and readsVersion has not moved since, transitions without
    // an exit time would fail again, so only the timed ones are tried. This relies on readsVersion
    // moving when a parameter read by the conditions changes.
    const bool unchanged = layer.failedSource == source && layer.failedAtVersion == layer.readsVersion;
    const Exits& exits = layer.exits[source];
    for (const ResolvedTransition* t : unchanged ? exits.timed : exits.all) {
        // During a fade the exit time is measured on the state being faded to.
        if (t->def->hasExitTime &&
            !ExitReached(layer, layer.inTransition ? layer.next : layer.current, t->def->exitTime))
            continue;
        if (!ConditionsHold(*t)) continue;
        // Triggers are used up only after the whole transition has passed, so one that fails on
        // another condition leaves them set.
        for (const auto& c : t->conditions) {
            Parameter& p = parameters_[c.parameter];
            if (p.kind == AnimatorParameterKind::Trigger && p.b) {
                p.b = false;
                ParameterChanged(static_cast<size_t>(c.parameter));
            }
        }
        StartTransition(layer, *t);
        // The next call starts from another situation and must look at the full list.
        layer.failedSource = -1;
        return true;
    }
    layer.failedSource = source;
    layer.failedAtVersion = layer.readsVersion;
    return false;
}

void Animator::StartTransition(LayerRun& layer, const ResolvedTransition& t) {
    // As in CrossFade, the target of a running fade becomes the new source, and must be moved
    // before next is cleared.
    if (layer.inTransition) layer.current = layer.next;
    layer.inTransition = false;
    layer.next = Playback{};
    // Without a duration the target is entered directly as the current state and no fade begins.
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

}  // namespace engine
