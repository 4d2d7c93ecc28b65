// Component's routine and delayed-call members; the state lives in the component's RoutineSet.

#include <memory>
#include <string>

#include "engine/loop/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Only components of live scenes get hooks, and only those may start work of their own.
bool CanSchedule(const GameObject* owner, bool destroying) {
    // The owner is tested first because a component without one has no scene to ask.
    return owner && !destroying && owner->scene().IsLive();
}

// Makes one call record and gives it both to the component's set, through which it can be
// cancelled, and to the scheduler's queue, which runs it when due.
void AddCall(Component& c, std::unique_ptr<RoutineSet>& set, std::string_view method, float delaySeconds,
             bool repeating, float repeatSeconds) {
    if (!set) set = std::make_unique<RoutineSet>();
    auto call = std::make_shared<detail::DelayedCall>();
    call->method = std::string(method);
    call->owner = &c;
    call->repeating = repeating;
    call->repeatSeconds = repeatSeconds;
    // The set gets the call before the pointer is moved into the queue on the next step.
    set->Add(call);
    c.world().routines().AddCall(std::move(call), delaySeconds);
}

}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
    // Inactive objects start nothing: deactivation is what stops routines.
    if (!CanSchedule(owner_, destroying_) || !owner_->ActiveInHierarchy() || !routine) return {};
    // The set is made on first use, so a component that never schedules anything carries only a
    // null pointer.
    if (!routines_) routines_ = std::make_unique<RoutineSet>();
    return world().routines().Start(*this, *routines_, std::move(routine));
}

// Ignores a handle whose routine is gone or belongs to another component. The locked pointer keeps
// the state alive while Stop takes it out of its set.
void Component::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.state_.lock();
    if (state && state->owner == this) state->Stop();
}

void Component::StopAllRoutines() {
    if (routines_) routines_->StopAll();
}

int Component::RunningRoutineCount() const {
    return routines_ ? routines_->RunningCount() : 0;
}

// Unlike StartRoutine, this does not ask whether the object is active: delayed calls can be
// scheduled on an inactive object, just as they outlast deactivation.
void Component::Invoke(std::string_view method, float delaySeconds) {
    if (CanSchedule(owner_, destroying_)) AddCall(*this, routines_, method, delaySeconds, false, 0);
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    if (CanSchedule(owner_, destroying_))
        AddCall(*this, routines_, method, delaySeconds, true, repeatSeconds);
}

// Without a set there has been nothing to cancel, so this and the other members that use routines_
// just test the pointer.
void Component::CancelInvoke() {
    if (routines_) routines_->CancelCalls();
}

void Component::CancelInvoke(std::string_view method) {
    if (routines_) routines_->CancelCalls(method);
}

bool Component::IsInvoking(std::string_view method) const {
    return routines_ && routines_->HasCall(method);
}

}  // namespace engine
