/*
 * Implements the coroutine side of routines: who owns a frame, how control passes between nested
 * routines, and how a wait reaches the scheduler. A frame belongs to its Routine object until
 * Release hands it to a RoutineState or, when awaited, to a NestedAwaiter. Nested routines share
 * the outermost one's state, so a wait at any depth records its own frame as the leaf to resume.
 * When a child ends, control goes straight back to its parent; when the outermost ends, it only
 * marks the state done and leaves the frame for Release.
 */
#include "engine/routine/Routine.h"

#include <cstdio>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineSet.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {

RoutineState::~RoutineState() {
    if (root) root.destroy();
}

void RoutineState::Stop() {
    if (!Live()) return;
    cancelled = true;
    Release();
}

void RoutineState::Release() {
    // Leaving the set may drop what was the last reference.
    auto keep = shared_from_this();
    if (set) set->Remove(*this);
    // A frame that is on the call stack cannot be destroyed. The scheduler's Resume calls Release
    // again once it has suspended.
    if (running || !root) return;
    // Cleared first: destructors of the routine's locals may stop routines themselves.
    auto frame = root;
    root = {};
    leaf = {};
    // Destroying the outermost frame also destroys the NestedAwaiter it holds, and with it the
    // child frame, down to the innermost.
    frame.destroy();
}

}  // namespace detail

namespace {

std::string Describe(const Component* owner) {
    if (!owner) return "a routine";
    std::string text = "a routine of \"" + owner->Name() + "\"";
    if (const TypeInfo* type = owner->Type()) text += " (" + type->name + ")";
    return text;
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // Checked before the state, because a nested routine has the same state and must not mark the
    // whole routine done.
    if (p.continuation) return p.continuation;
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (continuation) {
        // Kept in the child's promise until await_resume rethrows it inside the parent.
        error = std::current_exception();
        return;
    }
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled, just to read its message.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "Routine: %s ended with an exception: %s\n",
                 Describe(state ? state->owner : nullptr).c_str(), what.c_str());
}

Routine::NestedAwaiter::~NestedAwaiter() {
    if (child) child.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    // Waits inside the child find the scheduler through this pointer.
    p.state = parent.promise().state;
    p.continuation = parent;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // An empty Routine is ready at once and has no promise to look into.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::NestedAwaiter Routine::operator co_await() && noexcept {
    // Ownership moves to the awaiter, so the emptied Routine destroys nothing.
    return NestedAwaiter(Release());
}

Routine::Handle Routine::Release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
}

bool RoutineWait::await_suspend(Routine::Handle h) const {
    detail::RoutineState* state = h.promise().state;
    // Not run by a scheduler (cannot happen through StartRoutine): carry on at once.
    if (!state || !state->scheduler) return false;
    // Stopped while running: stay suspended; the resumer destroys the frame.
    if (!state->Live()) return true;
    // Overwritten by every wait, so after a child has finished the parent's next wait makes the
    // parent the leaf again.
    state->leaf = h;
    state->scheduler->Schedule(*state, *this);
    return true;
}

}  // namespace engine
