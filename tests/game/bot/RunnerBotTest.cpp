// The runner bot steers the real runner template through raw finger events only: toward what
// is worth taking, around what is to be avoided, and into what fails the run when asked to lose.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/input/InputSource.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "game/bot/RunnerBot.h"
#include "tests/game/player/RunnerTestWorld.h"

namespace {

using game::bot::BotContext;
using game::bot::BotInput;
using game::bot::BotMode;
using game::bot::RunnerBot;
using game::bot::RunnerIntent;
using game::bot::RunnerThing;
using game::bot::RunnerView;

// Test mechanics: objects named "Pickup" are worth taking, "Hazard" fails the run.
void MarkedThings(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (const char* name : {"Pickup", "Hazard"}) {
        engine::GameObject* obj = view.world.Find(name);
        if (!obj || (!view.wholeLevel && !obj->ActiveInHierarchy())) continue;
        const game::bot::CoursePlace place = view.Place(obj->transform().Position());
        RunnerThing thing;
        thing.ahead = place.ahead;
        thing.lateral = place.lateral;
        thing.halfWidth = 0.4f;
        thing.intent = name[0] == 'P' ? RunnerIntent::Collect : RunnerIntent::Avoid;
        thing.failsRun = name[0] == 'H';
        out.push_back(thing);
    }
}

// Plays one RunnerBot as the world's input source.
class RunnerBotSource final : public engine::InputSource {
public:
    RunnerBotSource(BotMode mode, RunnerBot& bot) : mode_(mode), bot_(bot) {}
    void Poll(engine::World& world, engine::Input& input) override {
        finger_.BeginFrame(input);
        BotContext context{world, input, finger_, mode_};
        bot_.Play(context);
    }

private:
    BotMode mode_;
    RunnerBot& bot_;
    BotInput finger_;
};

struct SteerCase {
    const char* name;
    BotMode mode;
    const char* thing;  // "", "Pickup" or "Hazard"
    float thingX;
    bool losable;
    float expectMinX, expectMaxX;  // where the runner is once it has settled
};

void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class RunnerBotSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(RunnerBotSteering, PutsTheRunnerWhereTheModeWants) {
    const SteerCase& c = GetParam();
    test::RunnerTestWorld r;
    // A straight course along z, long enough for the whole test.
    engine::GameObject& track = r.world.CreateObject("Track");
    auto& path = track.AddComponent<engine::SplinePath>();
    path.points = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
    r.follower->spline = &path;
    if (*c.thing) r.world.CreateObject(c.thing).transform().SetPosition({c.thingX, 0, 30});

    RunnerBot bot({&MarkedThings});
    r.input().SetSource(std::make_unique<RunnerBotSource>(c.mode, bot));
    r.Frames(90);

    EXPECT_TRUE(r.manager->_playerInput) << "the first drag starts the run";
    EXPECT_TRUE(r.follower->follow);
    EXPECT_EQ(bot.Losable(), c.losable);
    EXPECT_GE(r.LocalX(), c.expectMinX);
    EXPECT_LE(r.LocalX(), c.expectMaxX);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerBotSteering,
    ::testing::Values(
        SteerCase{"WinHoldsTheMiddleOfAnEmptyCourse", BotMode::Win, "", 0, false, -0.25f, 0.25f},
        SteerCase{"WinTakesAPickupOnTheRight", BotMode::Win, "Pickup", 1.0f, false, 0.75f, 1.25f},
        SteerCase{"WinDodgesAHazardInTheMiddle", BotMode::Win, "Hazard", 0.0f, true, -1.45f, -0.7f},
        SteerCase{"LoseRunsIntoAHazardOnTheLeft", BotMode::Lose, "Hazard", -1.2f, true, -1.45f, -0.95f},
        SteerCase{"LoseIgnoresAPickup", BotMode::Lose, "Pickup", 1.2f, false, -0.25f, 0.25f}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

// The bot keeps what it has worked out about the course between frames; a thing that moves
// must still be seen where it is now.
TEST(RunnerBotMovingHazard, IsDodgedOnceItMovesIntoTheLane) {
    test::RunnerTestWorld r;
    engine::GameObject& track = r.world.CreateObject("Track");
    auto& path = track.AddComponent<engine::SplinePath>();
    path.points = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
    r.follower->spline = &path;
    engine::Transform& hazard = r.world.CreateObject("Hazard").transform();
    hazard.SetPosition({1.4f, 0, 30});

    RunnerBot bot({&MarkedThings});
    r.input().SetSource(std::make_unique<RunnerBotSource>(BotMode::Win, bot));
    r.Frames(60);
    ASSERT_NEAR(r.LocalX(), 0, 0.25f) << "a hazard off to the side leaves the middle free";

    hazard.SetPosition({0, 0, r.follower->transform().Position().z + 12});
    r.Frames(60);
    EXPECT_GT(std::fabs(r.LocalX()), 0.7f) << "the hazard now in the middle is dodged";
}

TEST(RunnerBotLane, NearerThingsOutweighFartherOnesAndHazardsOutweighPickups) {
    RunnerThing nearLeft{5, -1.0f, 0.4f, RunnerIntent::Collect, 1, false};
    RunnerThing farRight{25, 1.0f, 0.4f, RunnerIntent::Collect, 1, false};
    EXPECT_LT(RunnerBot::ChooseLane({nearLeft, farRight}, BotMode::Win, 0, 1.45f), -0.5f);

    // A pickup on top of a hazard is not worth it.
    RunnerThing hazard{5, -1.0f, 0.4f, RunnerIntent::Avoid, 1, true};
    EXPECT_GT(RunnerBot::ChooseLane({nearLeft, hazard}, BotMode::Win, 0, 1.45f), -0.3f);

    // Lose prefers what ends the run over a nearer thing that only costs.
    RunnerThing wall{3, 1.0f, 0.4f, RunnerIntent::Avoid, 1, false};
    EXPECT_FLOAT_EQ(RunnerBot::ChooseLane({wall, hazard}, BotMode::Lose, 0, 1.45f), -1.0f);
    // Things behind the runner are past.
    RunnerThing behind{-5, 1.0f, 0.4f, RunnerIntent::Collect, 1, false};
    EXPECT_FLOAT_EQ(RunnerBot::ChooseLane({behind}, BotMode::Win, 0, 1.45f), 0);
}

// Aimed at one cause, lose plays to win but seeks out what brings that cause.
TEST(RunnerBotLane, LoseAimedAtACauseSeeksItOutAndDodgesTheOthers) {
    RunnerThing spikes{6, -0.8f, 0.45f, RunnerIntent::Avoid, 1, true, "smashed"};
    RunnerThing water{12, 0.8f, 0.7f, RunnerIntent::Avoid, 1, true, "water"};
    EXPECT_GT(RunnerBot::ChooseLane({spikes, water}, BotMode::Lose, 0, 1.45f, "water"), 0.5f);
    RunnerThing spikesAhead{5, 0, 0.45f, RunnerIntent::Avoid, 1, true, "smashed"};
    EXPECT_GT(std::fabs(RunnerBot::ChooseLane({spikesAhead}, BotMode::Lose, 0, 1.45f, "water")), 0.8f)
        << "what the aim is not is dodged as in a win";
}

// A spiked block just ahead is not cut across: the runner stays on its side until it is past.
TEST(RunnerBotLane, ABlockJustAheadIsNotCutAcross) {
    RunnerThing spikes{4, 0, 0.45f, RunnerIntent::Avoid, 1, true};
    RunnerThing coinsAcross{5, -1.0f, 0.35f, RunnerIntent::Collect, 3, false};
    EXPECT_GT(RunnerBot::ChooseLane({spikes, coinsAcross}, BotMode::Win, 1.0f, 1.45f), 0.8f);
    spikes.ahead = -1;
    EXPECT_LT(RunnerBot::ChooseLane({spikes, coinsAcross}, BotMode::Win, 1.0f, 1.45f), -0.8f)
        << "once past, it crosses";
}

TEST(RunnerBotLane, AHazardBesideTheRunnerStillCountsAndAFarOneDoesNotChooseTheLane) {
    // Level with the runner, its centre just passed: stepping across into it is still a smash.
    RunnerThing alongside{-0.3f, 0.6f, 0.55f, RunnerIntent::Avoid, 1, true};
    RunnerThing pickupAcross{3, 0.8f, 0.35f, RunnerIntent::Collect, 3, false};
    EXPECT_LT(RunnerBot::ChooseLane({alongside, pickupAcross}, BotMode::Win, -0.8f, 1.45f), -0.2f);

    // A door worth taking now, a hazard in its lane thirty metres on: take the door.
    RunnerThing door{4, 0.8f, 0.4f, RunnerIntent::Collect, 4, false};
    RunnerThing farHazard{29, 0.7f, 0.6f, RunnerIntent::Avoid, 1, true};
    EXPECT_GT(RunnerBot::ChooseLane({door, farHazard}, BotMode::Win, 0, 1.45f), 0.5f);

    // Grazing a run-ending edge is as bad as running into it.
    RunnerThing edge{2, 1.35f, 0.08f, RunnerIntent::Avoid, 1, true};
    RunnerThing coinBy{2, 0.9f, 0.3f, RunnerIntent::Collect, 1, false};
    EXPECT_LT(RunnerBot::ChooseLane({edge, coinBy}, BotMode::Win, 0, 1.45f), 0.85f);
}

}  // namespace
