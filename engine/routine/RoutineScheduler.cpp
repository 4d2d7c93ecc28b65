/*
 * Queues waiting routines and delayed calls, and resumes or runs them when their frame, physics
 * step or clock time comes. Start runs a routine to its first wait; that wait calls Schedule,
 * which queues an entry, and a later ResumeFrame or ResumePhysicsStep takes the entry out and
 * calls Resume. Entries are not searched for when a routine stops or a call is cancelled: they are
 * recognised as stale when they come up or when Push compacts the queue. Due entries are moved
 * into a local batch first, because the code they run may add to the queues.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/RoutineSet.h"
#include "engine/scene/Component.h"

namespace engine {

namespace {

// A clock that accumulated float frame times can land a hair short of a due time it should meet.
constexpr double kDueSlack = 1e-6;

// Heap order for std::push_heap and friends: the earliest due (then the first queued) on top.
struct Later {
    template <class E>
    bool operator()(const E& a, const E& b) const {
        // The standard heap functions put the greatest element on top, so "greater" here means
        // later. With equal due times, seq 5 comes up before seq 7.
        return a.due > b.due || (a.due == b.due && a.seq > b.seq);
    }
};

bool Pending(const detail::DelayedCall& call) {
    return !call.cancelled;
}

std::string CallName(const detail::DelayedCall& call) {
    std::string name = "\"" + call.method + "\" on \"" + call.owner->Name() + "\"";
    if (const TypeInfo* type = call.owner->Type()) name += " (" + type->name + ")";
    return name;
}

}  // namespace

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}
RoutineScheduler::~RoutineScheduler() = default;

bool RoutineScheduler::Valid(const Entry& e) {
    // Both tests are needed: a live routine may have moved on to another wait, which the ticket
    // reveals.
    return e.state->Live() && e.state->ticket == e.ticket;
}

// Adds an entry, first dropping stale ones if the queue has reached its limit. If 200 of 256
// remain, the next sweep comes at 400; if 50 remain, at 256 again. The cost of sweeping is thus
// spread over many pushes.
template <class E>
void RoutineScheduler::Push(Queue<E>& q, E e, bool heap) {
    if (q.items.size() >= q.compactAt) {
        if constexpr (std::is_same_v<E, Entry>)
            std::erase_if(q.items, [](const E& x) { return !Valid(x); });
        else
            std::erase_if(q.items, [](const E& x) { return !Pending(*x.call); });
        // Erasing keeps the relative order, which is enough for the plain queues but can break the
        // heap.
        if (heap) std::make_heap(q.items.begin(), q.items.end(), Later{});
        q.compactAt = std::max<size_t>(256, 2 * q.items.size());
    }
    q.items.push_back(std::move(e));
    if (heap) std::push_heap(q.items.begin(), q.items.end(), Later{});
}

// Moves entries of heap q that are due at now and were queued before frame into out, in heap
// order. Due ones queued during this frame go back.
template <class E, class Out>
void RoutineScheduler::TakeDue(Queue<E>& q, double now, long frame, Out& out) {
    auto& h = q.items;
    // out may already hold entries from another queue; those before first are left alone.
    const size_t first = out.size();
    while (!h.empty() && h.front().due <= now + kDueSlack) {
        std::pop_heap(h.begin(), h.end(), Later{});
        out.push_back(std::move(h.back()));
        h.pop_back();
    }
    // Entries go back only after the popping loop has ended; pushed back inside it, one that is
    // still due would be popped again without end.
    size_t keep = first;
    for (size_t i = first; i < out.size(); ++i) {
        if (out[i].frame < frame) {
            if (keep != i) out[keep] = std::move(out[i]);
            ++keep;
        } else {
            h.push_back(std::move(out[i]));
            std::push_heap(h.begin(), h.end(), Later{});
        }
    }
    out.resize(keep);
}

// Runs the leaf frame until it waits again or ends. The caller must hold a reference to the state,
// since leaving the set may drop another.
void RoutineScheduler::Resume(detail::RoutineState& state) {
    // Makes any entry still queued for this routine stale.
    ++state.ticket;
    state.running = true;
    state.leaf.resume();
    state.running = false;
    // True when the routine finished or was stopped during the resume; the frame is now suspended
    // and can be destroyed.
    if (!state.Live()) state.Release();
}

RoutineHandle RoutineScheduler::Start(Component& owner, RoutineSet& set, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->root = state->leaf = frame;
    state->owner = &owner;
    state->scheduler = this;
    // A raw pointer is enough, because the state owns the frame and so outlives it.
    frame.promise().state = state.get();
    // Added before the first resume, so the body can already be stopped through its component
    // while it runs.
    set.Add(state);
    RoutineHandle handle(state);
    Resume(*state);
    // If the body ended without waiting, this handle already reads as not running.
    return handle;
}

void RoutineScheduler::Schedule(detail::RoutineState& state, const RoutineWait& wait) {
    const Time& time = world_.time();
    // The entry carries the raised ticket: the first resume makes it 1, this wait 2, and the
    // resume that ends the wait 3.
    Entry e{0, ++seq_, time.FrameCount(), ++state.ticket, state.shared_from_this()};
    const float seconds = wait.seconds();
    switch (wait.kind()) {
        case RoutineWait::Kind::Scaled:
        case RoutineWait::Kind::Realtime:
            // Also catches NaN.
            if (!(seconds > 0)) {
                Push(nextFrame_, std::move(e), false);
            } else if (wait.kind() == RoutineWait::Kind::Scaled) {
                e.due = time.GameTime() + seconds;
                Push(scaled_, std::move(e), true);
            } else {
                e.due = time.RealtimeSinceStartup() + seconds;
                Push(realtime_, std::move(e), true);
            }
            break;
        case RoutineWait::Kind::Frame:
            Push(nextFrame_, std::move(e), false);
            break;
        case RoutineWait::Kind::PhysicsStep:
            Push(nextStep_, std::move(e), false);
            break;
    }
}

void RoutineScheduler::ResumePhysicsStep() {
    // Everything queued so far; routines that wait again land in the fresh queue.
    std::vector<Entry> batch;
    // Swapping takes over the kept buffer and leaves the member empty, so its capacity is reused
    // from step to step.
    batch.swap(batch_);
    batch.swap(nextStep_.items);
    for (auto& e : batch)
        if (Valid(e)) Resume(*e.state);
    batch.clear();
    batch_.swap(batch);
}

void RoutineScheduler::ResumeFrame() {
    const Time& time = world_.time();
    const long frame = time.FrameCount();
    std::vector<Entry> batch;
    batch.swap(batch_);

    TakeDue(scaled_, time.GameTime(), frame, batch);
    TakeDue(realtime_, time.RealtimeSinceStartup(), frame, batch);
    auto& waiting = nextFrame_.items;
    size_t keep = 0;
    for (size_t i = 0; i < waiting.size(); ++i) {
        // A wait begun in this same frame, for example from a Frame hook, stays queued until the
        // next one.
        if (waiting[i].frame < frame)
            batch.push_back(std::move(waiting[i]));
        else
            waiting[keep++] = std::move(waiting[i]);
    }
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(keep), waiting.end());
    // Each source is in its own order; only a mix needs sorting.
    auto bySeq = [](const Entry& a, const Entry& b) { return a.seq < b.seq; };
    // Due order can differ from waiting order: a long wait with seq 4 due at 2.0 and a short one
    // with seq 9 due at 1.99 come out as 9, 4 and are sorted to 4, 9.
    if (!std::is_sorted(batch.begin(), batch.end(), bySeq)) std::sort(batch.begin(), batch.end(), bySeq);

    for (auto& e : batch)
        if (Valid(e)) Resume(*e.state);
    batch.clear();
    batch_.swap(batch);

    RunCalls(frame);
}

void RoutineScheduler::StopAllOf(Component& c) {
    c.StopAllRoutines();
}

void RoutineScheduler::ComponentDestroyed(Component& c) {
    c.StopAllRoutines();
    // Queued calls hold a plain pointer to their owner, so they must not outlive it uncancelled.
    c.CancelInvoke();
}

void RoutineScheduler::AddCall(std::shared_ptr<detail::DelayedCall> call, float delaySeconds) {
    const Time& time = world_.time();
    // Negative and NaN delays become 0. Such a call is due at once, but its frame number holds it
    // back until the next frame.
    const double delay = delaySeconds > 0 ? delaySeconds : 0;
    Push(calls_, CallEntry{time.GameTime() + delay, ++seq_, time.FrameCount(), std::move(call)}, true);
}

void RoutineScheduler::RunCalls(long frame) {
    const double now = world_.time().GameTime();
    std::vector<CallEntry> batch;
    batch.swap(callBatch_);
    TakeDue(calls_, now, frame, batch);

    for (auto& e : batch) {
        detail::DelayedCall& call = *e.call;
        // A call run earlier in this batch may have cancelled this one.
        if (call.cancelled) continue;
        if (!call.repeating) {
            // A one-shot call is retired before its method runs, so an Invoke of the same method
            // from inside it is a separate new call.
            call.cancelled = true;
            if (call.set) call.set->Remove(call);
        }
        bool found = false;
        try {
            found = InvokeMethod(*call.owner, call.method);
        } catch (const std::exception& ex) {
            // A method that threw was still found, so a repeating call goes on after an exception.
            found = true;
            std::fprintf(stderr, "Invoke: %s threw: %s\n", CallName(call).c_str(), ex.what());
        } catch (...) {
            found = true;
            std::fprintf(stderr, "Invoke: %s threw an unknown exception\n", CallName(call).c_str());
        }
        if (!found) {
            std::fprintf(stderr, "Invoke: no method %s; call dropped\n", CallName(call).c_str());
            call.cancelled = true;
            if (call.set) call.set->Remove(call);
            continue;
        }
        // Ends one-shot calls, and repeating ones that were cancelled while their method ran.
        if (call.cancelled) continue;
        // Keeps its rhythm, but a call that fell a whole period behind starts over from now
        // rather than firing in every frame to catch up.
        const double repeat = call.repeatSeconds > 0 ? call.repeatSeconds : 0;
        // With due 10.0 and a period of 0.5, running at 10.02 gives 10.5; running at 10.7 finds
        // 10.5 already past and gives 11.2.
        double next = e.due + repeat;
        if (next <= now) next = now + repeat;
        // The current frame number keeps even a period of 0 from running twice in one frame.
        Push(calls_, CallEntry{next, ++seq_, frame, std::move(e.call)}, true);
    }
    batch.clear();
    callBatch_.swap(batch);
}

// Entries already moved into a batch are not counted, so a call made while routines are being
// resumed sees only what is still queued.
size_t RoutineScheduler::QueuedCount() const {
    return scaled_.items.size() + realtime_.items.size() + nextFrame_.items.size() + nextStep_.items.size() +
           calls_.items.size();
}

}  // namespace engine
