// The runner's endings: each failure reaches the level-end screen once, with its cause, at its
// moment; repeated hits do not repeat the hand-over to the ragdoll; the finish celebrates.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ragdoll/Puppet.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/services/Publisher.h"
#include "tests/game/player/RunnerMechanicsWorld.h"

namespace {

using Runner = game::ZuvoPlayerController;

// Matches whole lines only, so a longer line that merely contains the text is not counted. The
// cast lets the result be compared with plain int literals.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Counts over the whole event list, so a repeated report shows up as 2. The event name is tested
// first, so "completed" is looked up only on levelFinished events.
int FailuresReported(engine::World& world) {
    int n = 0;
    for (const auto& e : world.services().publisher().Events())
        if (e["event"] == "levelFinished" && e["completed"] == false) ++n;
    return n;
}

// One way to fail. The test calls happen twice on the same runner, so it has to be something that
// can be repeated.
struct OutcomeCase {
    const char* name;
    std::function<void(Runner&)> happen;
    const char* cause;
    float reportedAfter;  // seconds of play until the end screen hears of it; 0: at once
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class Outcomes : public ::testing::TestWithParam<OutcomeCase> {
protected:
    test::RunnerMechanicsWorld m;
};

// Checks three moments: no report shortly before the expected time, exactly one shortly after it,
// and still one when the same thing has happened again.
TEST_P(Outcomes, FailTheLevelOnceWithTheirCauseAtTheirMoment) {
    const OutcomeCase& c = GetParam();
    c.happen(*m.r.runner);
    if (c.reportedAfter > 0) {
        // Frames are counted at 60 a second, with a margin of three on either side. For the fall,
        // 0.15 s is 9 frames: nothing may be reported after 6, and the report must be there after
        // 12. A delay of 0 skips this early check.
        m.r.Frames(static_cast<int>(c.reportedAfter * 60) - 3);
        EXPECT_EQ(FailuresReported(m.r.world), 0);
    }
    m.r.Frames(6);
    EXPECT_EQ(FailuresReported(m.r.world), 1);
    EXPECT_EQ(m.r.manager->endCause, c.cause);
    // The same thing again, and time for every routine to finish: still one report.
    c.happen(*m.r.runner);
    // Three seconds, well beyond the longest delay in the table, so a second report started by the
    // repeat would have arrived by now.
    m.r.Frames(180);
    EXPECT_EQ(FailuresReported(m.r.world), 1);
    EXPECT_EQ(m.r.manager->endCause, c.cause);
    EXPECT_FALSE(m.r.follower->follow);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Outcomes,
    ::testing::Values(OutcomeCase{"Smash", [](Runner& r) { r.PlayerSmash(); }, "smashed", 0},
                      OutcomeCase{"Water", [](Runner& r) { r.WaterTouched(); }, "water", 1.05f},
                      OutcomeCase{"Unpinned", [](Runner& r) { r.OnUnpinned(); }, "unpinned", 1.05f},
                      OutcomeCase{"Fall", [](Runner& r) { r.PlayerFall(10); }, "fell", 0.15f}),
    [](const auto& info) { return std::string(info.param.name); });

class RunnerOutcomes : public ::testing::Test {
protected:
    Runner& runner() { return *m.r.runner; }
    // Fetches the log anew on each call, so a count covers what has been written up to that
    // moment.
    std::vector<std::string> lines() { return m.r.log().Lines(); }
    test::RunnerMechanicsWorld m;
};

TEST_F(RunnerOutcomes, ASecondSmashRepeatsTheDeathButNotTheHandOver) {
    runner().PlayerSmash();
    // Clearing the flag by hand lets the later check show that the second smash sets it again,
    // while the camera and unpin lines stay at one each.
    m.r.animator->SetBool("Death", false);
    runner().PlayerSmash();
    EXPECT_EQ(Count(lines(), "OpenFailCam"), 1);
    EXPECT_EQ(Count(lines(), "Unpin"), 1);
    EXPECT_TRUE(m.r.animator->GetBool("Death"));
    EXPECT_FLOAT_EQ(m.r.animator->GetFloat("DeathInd"), 9);
    EXPECT_EQ(runner().ragdollPuppet->state, engine::PuppetState::Dead);
    EXPECT_EQ(runner().puppetBehaviour->state, engine::PuppetBehaviourState::Unpinned);
    EXPECT_TRUE(runner().stopCharacter);
    // Knocked over after being smashed: nothing more.
    runner().OnUnpinned();
    EXPECT_EQ(Count(lines(), "Unpin"), 1);
}

// With this pick neither defeat flag is set, yet the report must still come, so reporting a
// failure cannot depend on an animation having been chosen.
TEST_F(RunnerOutcomes, ASmashWithoutADeathAnimationForThePickIsStillAFailure) {
    m.r.manager->randomOpponentSelection = 5;
    runner().PlayerSmash();
    m.r.Frames(3);
    EXPECT_FALSE(m.r.animator->GetBool("Death"));
    EXPECT_FALSE(m.r.animator->GetBool("DefeatedHair"));
    EXPECT_EQ(FailuresReported(m.r.world), 1);
}

// The unpin starts at the puppet behaviour and not at the runner, so this covers the path from the
// physics back to the runner. Seventy frames go past the delay of about 1.05 s used in the table
// above.
TEST_F(RunnerOutcomes, ThePhysicsKnockingTheRunnerOverFailsTheLevel) {
    runner().puppetBehaviour->Unpin();
    m.r.Frames(70);
    EXPECT_TRUE(runner().gameEnded);
    EXPECT_EQ(FailuresReported(m.r.world), 1);
    EXPECT_EQ(m.r.manager->endCause, "unpinned");
}

TEST_F(RunnerOutcomes, AKnockedDownRunnerGetsUpAndRunsOn) {
    m.r.follower->follow = true;
    runner().KnockDown();
    runner().KnockDown();  // a second post while down changes nothing
    m.r.Frames(2);
    EXPECT_FALSE(m.r.follower->follow);
    EXPECT_TRUE(runner().stopCharacter);
    EXPECT_TRUE(m.r.animator->GetBool("Fall"));
    // With the two frames before, 202 frames or about 3.37 s have passed and the runner is still
    // down. Twelve more make 214, about 3.57 s, so getting up must fall between the two.
    m.r.Frames(200);  // 3.4 s down
    EXPECT_FALSE(m.r.follower->follow);
    m.r.Frames(12);
    EXPECT_TRUE(m.r.follower->follow);
    EXPECT_FALSE(runner().stopCharacter);
    EXPECT_FALSE(m.r.animator->GetBool("Fall"));
    EXPECT_EQ(FailuresReported(m.r.world), 0);
}

TEST_F(RunnerOutcomes, ARunnerKnockedDownAndThenFailedStaysDown) {
    m.r.follower->follow = true;
    runner().KnockDown();
    runner().WaterTouched();
    // Four seconds, later than the moment a knocked-down runner gets up, so a pending recovery
    // that switched following back on would be caught here.
    m.r.Frames(240);
    EXPECT_FALSE(m.r.follower->follow);
    EXPECT_EQ(FailuresReported(m.r.world), 1);
    EXPECT_EQ(m.r.manager->endCause, "water");
}

TEST_F(RunnerOutcomes, TheFinalFallDropsTheRunnerOntoWhatLiesBelowAndItStaysThere) {
    const engine::Vec3 standing = m.r.character->transform().Position();
    engine::GameObject& pit = m.r.world.CreateObject("PitBottom");
    pit.transform().SetPosition(standing + engine::Vec3(0, -1.3f, 4));
    // The box is centred 1.3 below the runner and is 0.2 high, so its top lies at -1.3 + 0.1 =
    // -1.2, the drop expected at the end. Along z it reaches from 2 behind the runner to 10 ahead,
    // which leaves room for forward movement during the fall.
    pit.AddComponent<engine::BoxCollider>().size = engine::Vec3(4, 0.2f, 12);
    m.r.follower->follow = true;
    runner().PlayerFallFinal();
    m.r.Frames(120);
    EXPECT_FALSE(m.r.follower->follow);
    EXPECT_NEAR(m.r.character->transform().Position().y - standing.y, -1.2f, 0.05f);
}

TEST_F(RunnerOutcomes, TheFinalFallAndTheFinishDoNotFail) {
    runner().PlayerFallFinal();
    m.r.Frames(30);
    EXPECT_EQ(Count(lines(), "Geldiiii222"), 1);
    EXPECT_FLOAT_EQ(runner().moveForwardSpeedDivider, 2);
    runner().PlayerEndedSuccess();
    // Two seconds, enough for a delayed failure from the fall to show up. The first end cause
    // noted is the one kept, so "finished" also shows that the final fall recorded none.
    m.r.Frames(120);
    EXPECT_EQ(FailuresReported(m.r.world), 0);
    EXPECT_EQ(m.r.manager->endCause, "finished");
    EXPECT_TRUE(m.r.animator->GetBool("Dancing"));
    const float dance = m.r.animator->GetFloat("DancingInd");
    // Either dance is accepted, as the test does not fix which one is picked.
    EXPECT_TRUE(dance == 0 || dance == 1) << dance;
}

}  // namespace
