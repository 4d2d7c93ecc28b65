#pragma once
// The bot of runner levels. It holds the finger down for the whole run and slides it sideways,
// as a player does, to put the runner where it wants to be a moment from now.
//
// What it wants comes from a list of things on the course ahead, gathered from the live scene
// by rules, one small function per mechanic (a coin line, a wall, a gap in the track ...).
// Each rule places what it finds relative to the runner and says whether it is worth
// steering to or to be avoided, whether touching it ends the run and with which cause. `win`
// steers to the best lane of the next stretch, `lose` into the nearest thing to avoid, and
// `lose:CAUSE` plays as `win` does but seeks out what brings that cause. The lane is chosen
// again every half metre of course (or every few frames while the runner stands), which is as
// often as what lies ahead can change it; the finger follows the last choice in between. A
// human sees only what is on screen within its look-ahead, acts on a choice a reaction time
// after making it, misses its aim a little and moves the finger no faster than a hand.
//
// Adding a mechanic: write a RunnerRule in RunnerBot.cpp (find the mechanic's components with
// view.All<T>(), place each with view.Place(position)) and add it to RunnerRules(). A hazard
// that fails the run sets failsRun, which also makes its levels losable. For example:
//
//   void Coins(const RunnerView& view, std::vector<RunnerThing>& out) {
//       for (const Coin* coin : view.All<Coin>()) {
//           const CoursePlace at = view.Place(coin->transform().Position());
//           out.push_back({at.ahead, at.lateral, 0.3f, RunnerIntent::Collect, 1, false});
//       }
//   }

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/loop/World.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/bot/Bot.h"
#include "game/bot/HumanPlayer.h"
#include "game/bot/SceneCache.h"

namespace engine {
class SplineFollower;
class SplinePath;
}  // namespace engine

namespace ZuvoInput {
class SwipeController;
}

namespace game::bot {

enum class RunnerIntent { Collect, Avoid };

// One thing on the course, seen from the runner.
struct RunnerThing {
    float ahead = 0;    // metres along the course ahead of the runner (negative: behind)
    float lateral = 0;  // sideways from the course's centre line, in steering units
    float halfWidth = 0.3f;
    RunnerIntent intent = RunnerIntent::Collect;
    float weight = 1;  // how much it is worth (or costs) next to others of its intent
    bool failsRun = false;
    // The end cause a touch can bring (the run's "endCause"), or null.
    const char* cause = nullptr;
};

struct CoursePlace {
    float ahead = 0;
    float lateral = 0;
};

// Where a world point lies on the course, whoever is running it.
struct CourseSpot {
    double percent = 0;
    float lateral = 0;
};

// What the bot keeps of a level between frames.
struct RunnerSceneCache {
    SceneCache components;

    // Projecting a point onto the course is the dear part of placing it, and most things stand
    // still, so each point's spot is kept for as long as the course is the same.
    struct PointHash {
        size_t operator()(const engine::Vec3& p) const;
    };
    const engine::SplinePath* spotsCourse = nullptr;
    std::unordered_map<engine::Vec3, CourseSpot, PointHash> spots;
    CourseSpot SpotOf(const engine::SplinePath& course, const engine::Vec3& worldPoint);
};

// The live scene as the rules see it.
struct RunnerView {
    engine::World& world;
    const engine::SplinePath& course;
    RunnerSceneCache& cache;
    double runnerPercent = 0;
    // true: the whole level, stages not yet shown included (to tell whether it can be lost).
    bool wholeLevel = false;
    // Where the runner is; things farther than reach in a straight line are not worth placing.
    engine::Vec3 runnerPosition{0, 0, 0};
    float reach = 0;  // 0: no limit
    double courseLength = 0;
    // A human player's eyes: only what it sees on screen counts.
    const HumanPlayer* eyes = nullptr;

    bool InReach(const engine::Vec3& worldPoint) const {
        return wholeLevel || reach <= 0 || glm::distance(worldPoint, runnerPosition) <= reach;
    }
    bool Seen(const engine::Vec3& worldPoint) const { return wholeLevel || !eyes || eyes->Sees(worldPoint); }

    // Where a world point lies relative to the runner.
    CoursePlace Place(const engine::Vec3& worldPoint) const;

    // The level's components of type T (only the active ones unless wholeLevel).
    template <class T>
    SceneCache::Live<T> All() const {
        return cache.components.All<T>(world, wholeLevel);
    }
};

using RunnerRule = void (*)(const RunnerView& view, std::vector<RunnerThing>& out);

// Every mechanic's rule, in no particular order.
const std::vector<RunnerRule>& RunnerRules();

class RunnerBot final : public LevelKindBot {
public:
    // A level with a steerable runner.
    static bool Recognises(engine::World& world);
    static std::unique_ptr<LevelKindBot> Make();

    explicit RunnerBot(std::vector<RunnerRule> rules = RunnerRules()) : rules_(std::move(rules)) {}

    void Play(BotContext& context) override;
    bool Losable() const override { return losable_.value_or(false); }
    std::vector<std::string> OfferedCauses() const override { return {offered_.begin(), offered_.end()}; }

    // The lane (steering units) the bot would head for, given what lies ahead (lose: aiming at
    // cause, when given; keeping to the plan lane unless another is clearly better, when given);
    // exposed for tests.
    static float ChooseLane(const std::vector<RunnerThing>& things, BotMode mode, float current, float clamp,
                            std::string_view cause = {}, std::optional<float> plan = {});

private:
    struct Runner;
    std::optional<Runner> FindRunner_(engine::World& world);
    void Steer_(BotContext& context, const Runner& runner, float desired);

    std::vector<RunnerRule> rules_;
    RunnerSceneCache cache_;
    engine::Ref<ZuvoInput::SwipeController> swipe_;
    engine::Ref<engine::SplineFollower> follower_;
    std::vector<RunnerThing> things_;
    float lane_ = 0;     // the lane last chosen
    float steerTo_ = 0;  // the lane the finger heads for: the choice, or a human's late take on it
    DelayedChoice<float> humanLane_{0};
    const engine::SplinePath* thoughtOn_ = nullptr;
    float thoughtAt_ = 0;  // metres along the course where it was chosen
    int framesSinceThought_ = 0;
    std::optional<bool> losable_;
    std::set<std::string> offered_;
    float pressLateral_ = 0;  // where the runner was when the finger went down
    float target_ = 0;        // where the current drag sends it
    float pressX_ = 0;
};

}  // namespace game::bot
