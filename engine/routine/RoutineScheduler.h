#pragma once
// Resumes the routines of a world and runs its delayed calls. The world calls ResumePhysicsStep
// once per physics step (after the PhysicsStep hooks) and ResumeFrame once per frame (after the
// Frame hooks); components reach it through StartRoutine and Invoke.
//
// Routines due in one call resume in the order they began waiting. A routine resumes at most
// once per call: whatever it (or a routine it starts) waits for next comes up in a later call.
// Delayed calls run after the routines, earliest due first, and never in the frame in which
// they were scheduled.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/DelayedCall.h"
#include "engine/routine/Routine.h"

namespace engine {

class World;
class Component;
class RoutineSet;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void ResumePhysicsStep();
    void ResumeFrame();
    // The object of c was deactivated: its routines end, its delayed calls stay.
    void StopAllOf(Component& c);
    // c is being destroyed: its routines end and its delayed calls are cancelled.
    void ComponentDestroyed(Component& c);

    // Used by Component ----------------------------------------------------------------------
    // Runs routine up to its first wait; set keeps it while it runs.
    RoutineHandle Start(Component& owner, RoutineSet& set, Routine routine);
    void AddCall(std::shared_ptr<detail::DelayedCall> call, float delaySeconds);
    // Used by the awaitables: state's leaf frame waits for wait.
    void Schedule(detail::RoutineState& state, const RoutineWait& wait);

    // Entries queued, live or stale (for tests and benchmarks).
    size_t QueuedCount() const;

private:
    struct Entry {
        double due;
        std::uint64_t seq;
        long frame;  // frame in which the wait began
        std::uint32_t ticket;
        std::shared_ptr<detail::RoutineState> state;
    };
    struct CallEntry {
        double due;
        std::uint64_t seq;
        long frame;
        std::shared_ptr<detail::DelayedCall> call;
    };
    // Entries of stopped routines are dropped in bulk once the queue has doubled since.
    template <class E>
    struct Queue {
        std::vector<E> items;
        size_t compactAt = 256;
    };

    static bool Valid(const Entry& e);
    template <class E>
    static void Push(Queue<E>& q, E e, bool heap);
    template <class E, class Out>
    static void TakeDue(Queue<E>& q, double now, long frame, Out& out);
    static void Resume(detail::RoutineState& state);
    void RunCalls(long frame);

    World& world_;
    Queue<Entry> scaled_;  // min-heaps on (due, seq)
    Queue<Entry> realtime_;
    Queue<Entry> nextFrame_;  // in waiting order
    Queue<Entry> nextStep_;
    Queue<CallEntry> calls_;  // min-heap on (due, seq)
    std::vector<Entry> batch_;
    std::vector<CallEntry> callBatch_;
    std::uint64_t seq_ = 0;
};

}  // namespace engine
