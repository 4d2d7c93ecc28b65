/*
 * Turns the display and frame-rate settings into a wanted frame length, then holds each frame to
 * it against a steady clock.
 */
#include "engine/window/FramePacing.h"

#include <algorithm>
#include <thread>

namespace engine {

PacingRequest PlanPacing(int vSyncCount, int targetFrameRate, double refreshHz) {
    const double refresh = refreshHz > 1 ? refreshHz : 60;
    PacingRequest p;
    if (vSyncCount > 0) {
        p.swapInterval = true;
        // Counts above 4 act as 4; a count of 2 at 60 Hz gives 2 / 60, about 33 ms.
        p.frameSeconds = std::min(vSyncCount, 4) / refresh;
    } else {
        p.swapInterval = false;
        p.frameSeconds = targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / refresh;
    }
    return p;
}

double FramePacer::EndFrame(double frameSeconds) {
    using namespace std::chrono;
    if (frameSeconds > 0) {
        const auto due = last_ + duration_cast<Clock::duration>(duration<double>(frameSeconds));
        // Sleep most of the wait and spin the last bit: sleeps overshoot by a millisecond or so.
        const auto spinFrom = due - milliseconds(1);
        if (Clock::now() < spinFrom) std::this_thread::sleep_until(spinFrom);
        while (Clock::now() < due) std::this_thread::yield();
    }
    // Read afresh rather than taken from due, so an overrun counts in this frame and the next wait
    // starts at the real end.
    const auto now = Clock::now();
    const double took = duration<double>(now - last_).count();
    last_ = now;
    return took;
}

}  // namespace engine
