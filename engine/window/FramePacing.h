#pragma once
// How long a frame of a live window should take, from the engine's Time settings:
//   VSyncCount 1..4  wait for that many refreshes of the display per frame
//   VSyncCount 0     the target frame rate, or the display's own rate when it is -1
// The display waits for refreshes itself when it can; the pacer sleeps off what is left, so
// the rate holds where swapping does not block (a virtual or offscreen display).

#include <chrono>

namespace engine {

struct PacingRequest {
    bool swapInterval = true;  // ask the display to wait for its refresh
    double frameSeconds = 0;   // wanted length of a frame; 0: as fast as it goes
};

PacingRequest PlanPacing(int vSyncCount, int targetFrameRate, double refreshHz);

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until frameSeconds have passed since the previous frame's end, then returns how
    // long the frame took in all (what the world steps by). A late frame does not borrow from
    // the next one.
    double EndFrame(double frameSeconds);
    // The first frame is timed from here.
    void Reset() { last_ = Clock::now(); }

private:
    Clock::time_point last_ = Clock::now();
};

}  // namespace engine
