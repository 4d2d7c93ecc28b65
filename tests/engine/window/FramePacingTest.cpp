#include <gtest/gtest.h>

#include "engine/window/FramePacing.h"

namespace engine {
namespace {

TEST(FramePacing, PlansFromVSyncThenTargetRate) {
    struct Case {
        int vsync, target;
        double refresh;
        bool swap;
        double seconds;
    } cases[] = {
        {1, -1, 60, true, 1.0 / 60},     // every refresh
        {2, 120, 60, true, 2.0 / 60},    // every other refresh; the target is ignored while syncing
        {1, -1, 0, true, 1.0 / 60},      // unknown refresh rate: 60
        {0, 30, 144, false, 1.0 / 30},   // no sync: the target rate
        {0, -1, 144, false, 1.0 / 144},  // no sync, no target: the display's rate
        {9, -1, 60, true, 4.0 / 60},     // at most four refreshes a frame
    };
    for (const auto& c : cases) {
        const PacingRequest p = PlanPacing(c.vsync, c.target, c.refresh);
        EXPECT_EQ(p.swapInterval, c.swap) << c.vsync << " " << c.target;
        EXPECT_NEAR(p.frameSeconds, c.seconds, 1e-9) << c.vsync << " " << c.target;
    }
}

TEST(FramePacing, AFrameLastsAtLeastItsLength) {
    FramePacer pacer;
    pacer.Reset();
    EXPECT_GE(pacer.EndFrame(0.02), 0.02);
    // Without a length the pacer only measures.
    EXPECT_GE(pacer.EndFrame(0), 0.0);
}

}  // namespace
}  // namespace engine
