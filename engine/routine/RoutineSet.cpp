/*
 * Keeps running routines and pending delayed calls in two vectors of shared pointers. Each entry
 * points back to the set that holds it, and leaving a vector clears that pointer, so a repeated
 * Remove returns at once. Destruction stops the routines first and then cancels the calls.
 */
#include "engine/routine/RoutineSet.h"

#include <algorithm>
#include <utility>

namespace engine {

RoutineSet::~RoutineSet() {
    StopAll();
    CancelCalls();
}

void RoutineSet::Add(std::shared_ptr<detail::RoutineState> routine) {
    routine->set = this;
    routine->indexInSet = routines_.size();
    routines_.push_back(std::move(routine));
}

void RoutineSet::Remove(detail::RoutineState& routine) {
    if (routine.set != this) return;
    // Removal gives up order for speed: taking A out of [A, B, C] moves C to slot 0 and updates
    // its index. The index is copied first because that move may already release routine.
    const size_t i = routine.indexInSet;
    routine.set = nullptr;
    if (i != routines_.size() - 1) {
        routines_[i] = std::move(routines_.back());
        routines_[i]->indexInSet = i;
    }
    // Last: this may drop the last reference to routine.
    routines_.pop_back();
}

void RoutineSet::StopAll() {
    // Taken out first: destroying a frame runs destructors that may start or stop routines.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines) {
        // With set null, a Remove reached from Stop returns before using an index into the emptied
        // vector.
        r->set = nullptr;
        r->Stop();
    }
}

void RoutineSet::Add(std::shared_ptr<detail::DelayedCall> call) {
    call->set = this;
    calls_.push_back(std::move(call));
}

void RoutineSet::Remove(detail::DelayedCall& call) {
    if (call.set != this) return;
    call.set = nullptr;
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const auto& c) { return c.get() == &call; });
    if (it != calls_.end()) calls_.erase(it);
}

void RoutineSet::CancelCalls() {
    for (auto& c : calls_) {
        c->cancelled = true;
        c->set = nullptr;
    }
    calls_.clear();
}

void RoutineSet::CancelCalls(std::string_view method) {
    std::erase_if(calls_, [&](const auto& c) {
        if (c->method != method) return false;
        c->cancelled = true;
        c->set = nullptr;
        return true;
    });
}

bool RoutineSet::HasCall(std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) { return c->method == method; });
}

}  // namespace engine
