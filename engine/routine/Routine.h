#pragma once
// Timed routines: coroutines owned by a component and resumed by the world's scheduler.
//
//   Routine GameManager::EndStageLater() {
//       co_await Wait(0.2f);        // scaled seconds: a time scale of 0 freezes it
//       co_await WaitRealtime(1);   // the unscaled clock
//       co_await NextFrame();
//       co_await FadeOut();         // another Routine, run to completion as part of this one
//       EndStage();
//   }
//   ...  StartRoutine(EndStageLater());
//
// Starting a routine runs its body at once up to its first co_await. Every wait resumes in a
// later frame (or physics step) than the one it began in, so Wait(0) means "next frame".
// An exception escaping a nested routine is rethrown in the routine awaiting it; one escaping
// the outermost routine is logged to stderr and ends it.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace engine {

class Component;
class RoutineScheduler;
class RoutineSet;

namespace detail {

// Shared by a started routine, the scheduler's entries for it and its handles. Entries can
// outlive the frame: an entry whose ticket no longer matches, or whose routine has ended, is
// skipped.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    bool Live() const { return !done && !cancelled; }
    // Ends the routine: leaves its set and destroys the frame, unless the frame is on the
    // call stack right now (then whoever resumed it destroys it once it suspends).
    void Stop();
    void Release();

    std::coroutine_handle<> root;  // the outermost frame, owned
    std::coroutine_handle<> leaf;  // the frame waiting to be resumed (innermost nested routine)
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    RoutineSet* set = nullptr;  // null once it has left its owner's set
    std::size_t indexInSet = 0;
    std::uint32_t ticket = 0;  // changes on every wait and resume, so stale entries mismatch
    bool running = false;      // being resumed: the frame must not be destroyed now
    bool done = false;
    bool cancelled = false;
};

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // A finished nested routine hands control back to the one awaiting it; the outermost one
    // stays suspended at its end until the scheduler destroys it.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, when nested
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    // Runs child as part of the awaiting routine, and owns the child frame meanwhile.
    struct NestedAwaiter {
        explicit NestedAwaiter(Handle h) noexcept : child(h) {}
        NestedAwaiter(NestedAwaiter&& other) noexcept : child(other.child) { other.child = {}; }
        NestedAwaiter& operator=(NestedAwaiter&&) = delete;
        ~NestedAwaiter();

        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;

        Handle child;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    NestedAwaiter operator co_await() && noexcept;
    // Gives up ownership of the frame (the scheduler takes it when the routine starts).
    Handle Release() noexcept;

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a routine waits for. Only a Routine can await these.
class RoutineWait {
public:
    enum class Kind : std::uint8_t { Scaled, Realtime, Frame, PhysicsStep };

    constexpr RoutineWait(Kind kind, float seconds) : kind_(kind), seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

    Kind kind() const { return kind_; }
    float seconds() const { return seconds_; }

private:
    Kind kind_;
    float seconds_;
};

// Scaled game time (Time::GameTime); zero, negative or NaN: the next frame.
constexpr RoutineWait Wait(float seconds) {
    return {RoutineWait::Kind::Scaled, seconds};
}
// Unscaled time (Time::RealtimeSinceStartup); runs on while the time scale is 0.
constexpr RoutineWait WaitRealtime(float seconds) {
    return {RoutineWait::Kind::Realtime, seconds};
}
// The routine phase of the next frame.
constexpr RoutineWait NextFrame() {
    return {RoutineWait::Kind::Frame, 0};
}
// The routine phase of the next physics step, which comes after that step's PhysicsStep hooks
// (awaited from a PhysicsStep hook: the current step's). No physics steps run while the time
// scale is 0.
constexpr RoutineWait NextPhysicsStep() {
    return {RoutineWait::Kind::PhysicsStep, 0};
}

// Names a started routine so it can be stopped. Reads as not running once the routine has
// finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const {
        auto s = state_.lock();
        return s && s->Live();
    }
    explicit operator bool() const { return IsRunning(); }
    void Reset() { state_.reset(); }

private:
    friend class Component;
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace engine
