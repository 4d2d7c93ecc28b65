// The human-like player's rules: it sees only what is on screen, acts a reaction time after it
// decides, and a run with the same seed replays exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/input/InputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/HumanPlayer.h"
#include "game/bot/RunnerBot.h"
#include "game/player/KillPlayer.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/player/RunnerTestWorld.h"
#include "tests/support/RunZuvo.h"
#include "tests/support/TestWorld.h"

namespace {

using game::bot::DelayedChoice;
using game::bot::HumanPlayer;
using game::bot::HumanSkill;

}  // namespace

namespace game::bot {
void PrintTo(HumanSkill skill, std::ostream* os) {
    *os << HumanSkillName(skill);
}
}  // namespace game::bot

namespace {

engine::Camera& AddCamera(engine::World& world, engine::GameObject* parent, engine::Vec3 at,
                          engine::Vec3 euler) {
    engine::GameObject& eye = world.CreateObject("Eye", parent);
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition(at);
    eye.transform().SetLocalEulerAngles(euler);
    return eye.AddComponent<engine::Camera>();
}

// The mind: every decision waits a drawn reaction time, never less than the skill's floor and
// on average its mean (with the hesitations on top).
class HumanReaction : public ::testing::TestWithParam<HumanSkill> {};

TEST_P(HumanReaction, EachDecisionWaitsItsReactionTime) {
    HumanPlayer human(GetParam(), 11);
    const game::bot::HumanTraits& t = human.Traits();
    DelayedChoice<int> choice(0);
    constexpr double kStep = 0.001;
    constexpr int kDecisions = 300;
    double shortest = 1e9, total = 0;
    for (int i = 1; i <= kDecisions; ++i) {
        const double madeAt = i * 2.0;
        double now = madeAt;
        choice.Update(now, i, human);
        while (choice.Acted() != i) {
            now += kStep;
            choice.Update(now, i, human);
        }
        shortest = std::min(shortest, now - madeAt);
        total += now - madeAt;
    }
    EXPECT_GE(shortest, t.reactionMin - kStep);
    EXPECT_NEAR(total / kDecisions, t.reactionMean + t.hesitationChance * t.hesitationSeconds, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Skills, HumanReaction,
                         ::testing::Values(HumanSkill::Novice, HumanSkill::Casual, HumanSkill::Skilled),
                         [](const auto& info) { return std::string(game::bot::HumanSkillName(info.param)); });

// The eyes: a 1080x1920 screen, a camera at the origin looking along +z, and a panel over the
// top fifth of the screen.
TEST(HumanEyes, SeeOnlyWhatIsOnScreenAndNotUnderTheInterface) {
    test::TestWorld tw;
    engine::World& world = tw.world;
    AddCamera(world, nullptr, {0, 0, 0}, {0, 0, 0});
    engine::GameObject& canvas = world.CreateObject("HUD");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = world.CreateObject("Panel", &canvas);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {0, 1536};
    rect.sizeDelta = {1080, 384};
    panel.AddComponent<engine::Image>();
    // A press catcher over the whole screen hides nothing.
    engine::GameObject& catcher = world.CreateObject("Catcher", &canvas);
    auto& whole = catcher.AddComponent<engine::RectTransform>();
    whole.anchorMin = whole.anchorMax = whole.pivot = {0, 0};
    whole.sizeDelta = {1080, 1920};
    catcher.AddComponent<engine::Image>().SetAlpha(0);
    tw.Frames(1);
    HumanPlayer human(HumanSkill::Casual, 1);
    human.Look(world);

    struct Case {
        const char* what;
        engine::Vec3 point;
        bool seen;
    };
    for (const Case& c :
         {Case{"ahead", {0, 0, 10}, true}, Case{"behind", {0, 0, -10}, false},
          Case{"off to the side", {30, 0, 10}, false}, Case{"under the panel", {0, 5, 10}, false},
          Case{"just below the panel", {0, 3, 10}, true}})
        EXPECT_EQ(human.Sees(c.point), c.seen) << c.what;
}

// Plays a RunnerBot as a human of casual skill.
class HumanRunnerSource final : public engine::InputSource {
public:
    explicit HumanRunnerSource(game::bot::RunnerBot& bot) : bot_(bot) {}
    void Poll(engine::World& world, engine::Input& input) override {
        finger_.BeginFrame(input);
        human_.Look(world);
        game::bot::BotContext context{world, input, finger_, game::bot::BotMode::Win, {}, &human_};
        bot_.Play(context);
    }

private:
    game::bot::RunnerBot& bot_;
    game::bot::BotInput finger_;
    HumanPlayer human_{HumanSkill::Casual, 3};
};

struct SightCase {
    const char* name;
    float cameraYaw;  // 0 looks down the course, 180 back along it
    bool dodges;
};

void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class HumanRunner : public ::testing::TestWithParam<SightCase> {};

// A spiked block in the middle of the course: dodged when the camera shows it, run into when it
// does not (the bot that sees everything dodges it either way).
TEST_P(HumanRunner, AvoidsAHazardOnlyWhenItIsInView) {
    const SightCase& c = GetParam();
    test::RunnerTestWorld r;
    engine::GameObject& track = r.world.CreateObject("Track");
    auto& path = track.AddComponent<engine::SplinePath>();
    path.points = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
    r.follower->spline = &path;
    AddCamera(r.world, r.root, {0, 4, -6}, {15, c.cameraYaw, 0});
    engine::GameObject& hazard = r.world.CreateObject("Spikes");
    hazard.transform().SetPosition({0, 0.5f, 17});
    auto& box = hazard.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.8f, 1, 0.8f};
    hazard.AddComponent<game::KillPlayer>();

    game::bot::RunnerBot bot;
    r.input().SetSource(std::make_unique<HumanRunnerSource>(bot));
    // Where the runner is as it reaches the block.
    for (int frame = 0;
         frame < 600 && r.mover->transform().Position().z < hazard.transform().Position().z - 1; ++frame)
        r.Frames(1);
    ASSERT_GT(r.mover->transform().Position().z, 15) << "the runner never reached the block";
    if (c.dodges)
        EXPECT_GT(std::fabs(r.LocalX()), 0.75f) << "the block's half width and the runner's are 0.75";
    else
        EXPECT_LT(std::fabs(r.LocalX()), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HumanRunner,
                         ::testing::Values(SightCase{"InViewIsDodged", 0, true},
                                           SightCase{"OutOfViewIsNot", 180, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hand and mind draw from the run's seed: the same seed plays the same run.
TEST(HumanReplay, TheSameSeedPlaysTheSameRun) {
    nlohmann::json runs[2];
    for (nlohmann::json& run : runs) {
        const test::TempDir dir;
        const auto r = test::RunZuvo(
            "--headless --seed 7 --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() +
            " --level 1 --bot human --until level-end --frames 7200 --report " + dir.Path("report.json"));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        std::ifstream in(dir.Path("report.json"));
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(report.is_object()) << r.out;
        run = {{"frames", report["frames"]}, {"run", report["run"]}};
    }
    EXPECT_EQ(runs[0]["run"]["bot"], "human:casual");
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
