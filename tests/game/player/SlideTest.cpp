// Slide sections: the pipe fitted between the chosen lane's anchors, the crane's start, end and
// speed, a lane that does not exist, and a ride started and ended by stage events.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "game/player/SliderManager.h"
#include "game/player/SliderManagerFinish.h"
#include "game/player/SlideTally.h"
#include "game/scripting/EventingScript.h"
#include "tests/game/player/RunnerTestWorld.h"

namespace {

using game::SliderLMR;
using game::SliderManager;

// A slide section whose every lane runs from height 6 at z 0 down to height 2 at z `length`.
struct SlideFixture {
    // Builds the section with all twelve anchors, so a test chooses only the drop, the length and
    // the lane.
    SlideFixture(engine::World& world, float drop, float length, SliderLMR lane) {
        engine::GameObject& root = world.CreateObject("Slide");
        // Kept inactive until every reference below is filled in, because the section fits its
        // pipe when it is activated and needs the anchors by then.
        root.SetActive(false);
        slide = &root.AddComponent<SliderManager>();
        slide->sliderLMR = lane;
        pipe = &world.CreateObject("Pipe", &root);
        // Starts hidden so that tests can tell whether the fit ran: it shows the pipe for a real
        // lane and leaves it hidden otherwise.
        pipe->SetActive(false);
        crane = &world.CreateObject("Crane", &root);
        sparks = &world.CreateObject("Sparks", crane);
        slide->pipeZipline = pipe;
        slide->craneMain = crane;
        slide->craneParticleFXHolder = sparks;
        const float xs[3] = {-1, 0, 1};
        // Pointers to the section's own fields, one row per lane, so the loop below assigns them
        // directly. Each row alternates top and bottom anchors.
        engine::Ref<engine::GameObject>* lanes[3][4] = {
            {&slide->zipLeftUst, &slide->zipLeftAlt, &slide->zipLeftUstL, &slide->zipLeftAltL},
            {&slide->zipMiddleUst, &slide->zipMiddleAlt, &slide->zipMiddleUstL, &slide->zipMiddleAltL},
            {&slide->zipRightUst, &slide->zipRightAlt, &slide->zipRightUstL, &slide->zipRightAltL}};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 4; ++k) {
                engine::GameObject& o = world.CreateObject("Lane" + std::to_string(i) + "_" + std::to_string(k), &root);
                // Even columns are top anchors at height 6 and z 0; odd ones are bottom anchors at
                // 6 - drop and z length.
                const bool top = k % 2 == 0;
                o.transform().SetPosition({xs[i], top ? 6 : 6 - drop, top ? 0 : length});
                *lanes[i][k] = &o;
            }
        // Activation performs the fit, so SlideFit can check the results without running a frame.
        root.SetActive(true);
    }

    SliderManager* slide = nullptr;
    engine::GameObject *pipe = nullptr, *crane = nullptr, *sparks = nullptr;
};

struct FitCase {
    const char* name;
    float length;  // along z; the drop makes the span 59 or 120 long
    float drop;
    SliderLMR lane;
    // The cases follow (span + 1) / 60: a span of 59 gives 1, and a span of 120 gives 121 / 60.
    float scaleFactor;
    // Local z, equal to 120 / span - 30 in these cases: about -27.97 for a span of 59 and -29 for
    // 120.
    float craneStart;
    // Local z as well; the Right lane ends at 34, the other two at 30.
    float craneEnd;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class SlideFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(SlideFit, ThePipeSpansTheAnchorsAndTheCraneStartsNearTheTop) {
    const FitCase& c = GetParam();
    test::TestWorld tw;
    SlideFixture f(tw.world, c.drop, c.length, c.lane);
    // The straight distance between the anchors, for example hypot(4, 58.86425) = 59.
    const float d = std::hypot(c.drop, c.length);
    EXPECT_NEAR(f.slide->scaleFactor, c.scaleFactor, 1e-3f);
    EXPECT_TRUE(f.pipe->ActiveSelf());
    const engine::Vec3 mid = f.pipe->transform().Position();
    // The pipe is centred between the anchors: with a drop of 4 its middle is at height 6 - 2 = 4.
    EXPECT_NEAR(mid.y, 6 - c.drop / 2, 1e-4f);
    EXPECT_NEAR(mid.z, c.length / 2, 1e-4f);
    // Laid along the course and tilted down: the pipe's axis points from top to bottom anchor.
    const engine::Vec3 axis = f.pipe->transform().Forward();
    EXPECT_NEAR(axis.y, -c.drop / d, 1e-4f);
    EXPECT_NEAR(f.crane->transform().LocalPosition().z, c.craneStart, 1e-3f);
    // The crane keeps its own length in the world even where the pipe is stretched to about twice
    // its size.
    EXPECT_NEAR(f.crane->transform().LossyScale().z, 1, 1e-4f);
    EXPECT_FLOAT_EQ(f.slide->calculatedEndPosition.z, c.craneEnd);
    EXPECT_FALSE(f.sparks->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Slides, SlideFit,
                         ::testing::Values(FitCase{"Span59Middle", 58.86425f, 4, SliderLMR::Middle, 1.0f,
                                                   120.0f / 59 - 30, 30},
                                           FitCase{"Span59Right", 58.86425f, 4, SliderLMR::Right, 1.0f,
                                                   120.0f / 59 - 30, 34},
                                           FitCase{"Span120Left", 119.9333f, 4, SliderLMR::Left, 121.0f / 60,
                                                   -29, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Slides, TheCraneMovesAtItsWorldSpeedWhateverTheStretch) {
    test::TestWorld tw;
    // No drop, so the span is 119 and the factor (119 + 1) / 60 = 2.
    SlideFixture f(tw.world, 0, 119, SliderLMR::Middle);  // stretched by 2
    ASSERT_NEAR(f.slide->scaleFactor, 2, 1e-4f);
    f.slide->craneMoveSpeed = 0.3f;
    const float start = f.crane->transform().LocalPosition().z;
    f.slide->isSliding = true;
    tw.Seconds(2);
    // Two seconds at 0.3 make 0.6 units in the world, which is 0.3 in local z under a stretch of
    // 2. Without that division the crane would speed up on longer slides.
    EXPECT_NEAR(f.crane->transform().LocalPosition().z - start, 0.3f, 0.01f);
}

TEST(Slides, ALaneThatDoesNotExistLeavesTheSectionUntouched) {
    test::TestWorld tw;
    // 3 lies outside the three lanes, so there are no anchors to fit to.
    SlideFixture f(tw.world, 4, 50, static_cast<SliderLMR>(3));
    EXPECT_FALSE(f.pipe->ActiveSelf());
    EXPECT_FLOAT_EQ(f.slide->scaleFactor, 1);
    // Still directly under the section, so the crane was not moved to another parent either.
    EXPECT_EQ(f.crane->transform().Parent(), &f.slide->transform());
}

TEST(Slides, AStageEventStartsTheRideAndAnotherEndsItBackOnTheCourse) {
    test::RunnerTestWorld level;
    // The section is given only the manager, so the runner has to be reachable from there before
    // the ride starts.
    level.manager->_zuvoPlayerController = level.runner;
    engine::GameObject& track = level.world.CreateObject("Track");
    auto& course = track.AddComponent<engine::SplinePath>();
    course.points = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    level.follower->spline = &course;
    SlideFixture f(level.world, 3.8f, 40, SliderLMR::Right);
    f.slide->craneMoveSpeed = 8;
    // Set after the fixture has been activated: the fit works without a manager, the ride is given
    // one here.
    f.slide->_gameManager = level.manager;
    auto& start = level.world.CreateObject("Start").AddComponent<game::EventingScript>();
    start.eventing.startSliding = true;
    start.eventing.sliderManager = &f.slide->gameObject();
    auto& end = level.world.CreateObject("End").AddComponent<game::EventingScript>();
    end.eventing.endSliding = true;
    end.eventing.sliderManager = &f.slide->gameObject();

    // Run by hand in place of reaching a stage marker. The ride's state is checked before any
    // frame passes, so the event must take effect at once.
    start.ExecuteEvents();
    EXPECT_TRUE(f.slide->isSliding);
    EXPECT_TRUE(f.sparks->ActiveSelf());
    EXPECT_TRUE(level.animator->GetBool("Hanging"));
    level.tw.Seconds(1);
    // Hanging under the crane as it runs down the right lane.
    const engine::Vec3 hang = level.root->transform().Position();
    const engine::Vec3 crane = f.crane->transform().Position();
    EXPECT_NEAR(hang.x, crane.x, 1e-3f);
    EXPECT_NEAR(crane.y - hang.y, game::zipline::kHangDrop, 1e-3f);
    // At speed 8, one second on this gentle slope covers nearly 8 units of z, so passing 5 shows
    // that the runner was carried along.
    EXPECT_GT(hang.z, 5);

    end.ExecuteEvents();
    EXPECT_FALSE(f.slide->isSliding);
    EXPECT_FALSE(f.sparks->ActiveSelf());
    EXPECT_FALSE(level.animator->GetBool("Hanging"));
    EXPECT_TRUE(level.follower->enabled());
    // The course is straight, 100 long and starts at z 0, so percent is z / 100: letting go at z 9
    // should resume near 0.09. A runner put back elsewhere would jump along the course.
    EXPECT_NEAR(level.follower->percent, hang.z / 100, 0.02);
    // The tally is looked up through the manager, and one start with one end counts as a single
    // ride.
    EXPECT_EQ(game::SlideTally::Of(*level.manager).slidesRidden, 1);
}

}  // namespace
