// Slow motion counts real time: the stage-event span lasts its length whatever the time scale,
// starts its count again after a pause and lowers the pitch flag; the short plain span never
// ends a pause; leaving mid-span restores normal speed.

#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/shell/ZuvoPrefab.h"
#include "tests/support/TestWorld.h"

namespace {

class SlowMotion : public ::testing::Test {
protected:
    SlowMotion() {
        context = &w.world.CreateObject("ZuvoPrefab").AddComponent<game::ZuvoPrefab>();
        slow = &w.world.CreateObject("SlowMotion").AddComponent<game::CamSlowMotionDelay>();
        w.Frames(1);
    }
    float scale() { return w.world.time().TimeScale(); }

    test::TestWorld w;
    game::ZuvoPrefab* context = nullptr;
    game::CamSlowMotionDelay* slow = nullptr;
};

TEST_F(SlowMotion, AStageEventSpanLastsItsRealTimeAndCountsAgainAfterAPause) {
    slow->SlowMotionEffect(2);
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    EXPECT_TRUE(context->slowMotionEffect);
    w.Seconds(1);
    // The pause menu stops time, then gives back normal speed.
    w.world.time().SetTimeScale(0);
    w.Seconds(5);
    EXPECT_TRUE(context->slowMotionEffect);
    w.world.time().SetTimeScale(1);
    w.Frames(1);
    EXPECT_FLOAT_EQ(scale(), 0.3f);  // reasserted
    w.Seconds(1.9f);
    EXPECT_TRUE(context->slowMotionEffect);
    w.Seconds(0.2f);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(context->slowMotionEffect);
    EXPECT_FALSE(slow->Running());
}

TEST_F(SlowMotion, ASecondSpanRestartsTheCountAndEndingRestoresAtOnce) {
    slow->SlowMotionEffect(2);
    w.Seconds(1.5f);
    slow->SlowMotionEffect(2);
    w.Seconds(1.5f);
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    slow->EndMotionEffect();
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(context->slowMotionEffect);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(SlowMotion, ThePlainSpanIsRefusedDuringAStageEventSpanAndNeverEndsAPause) {
    slow->SlowMotionEffect(1);
    slow->StartSlowMotionDelay(1);
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    w.Seconds(1.1f);

    slow->StartSlowMotionDelay(1);
    EXPECT_FLOAT_EQ(scale(), slow->slowMotionTimeScale);
    EXPECT_FALSE(context->slowMotionEffect);
    w.world.time().SetTimeScale(0);
    w.Seconds(2);
    EXPECT_FLOAT_EQ(scale(), 0);  // still paused
    w.world.time().SetTimeScale(slow->slowMotionTimeScale);
    w.Frames(2);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(SlowMotion, LeavingTheLevelMidSpanLeavesNormalSpeedAndPitch) {
    slow->SlowMotionEffect(5);
    w.Seconds(0.5f);
    w.world.Destroy(slow->gameObject());
    w.Frames(1);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(context->slowMotionEffect);
}

}  // namespace
