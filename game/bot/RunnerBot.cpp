#include "game/bot/RunnerBot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/level/GameManager.h"
#include "game/player/SwipeController.h"

namespace game::bot {

namespace {

// How far ahead a lane is judged; nearer things count for more.
constexpr float kLookAhead = 30;
constexpr float kNearness = 8;
// Half the runner's width, for telling whether it touches something in a lane.
constexpr float kRunnerHalfWidth = 0.35f;
constexpr int kLanesEachSide = 6;
// Close enough to where the bot wants the runner not to grip again.
constexpr float kTolerance = 0.1f;
// Beyond the distance that starts the run, so the first drag surely starts it.
constexpr float kStartMargin = 10;
// Where the finger rests: the middle of the screen, a little below centre.
constexpr float kFingerHeight = 0.36f;

}  // namespace

// Rules ------------------------------------------------------------------------------------------
// One function per mechanic that puts something on the course. Today's courses carry only
// triggers across the whole track width, so nothing is worth a detour and nothing fails a run.

const std::vector<RunnerRule>& RunnerRules() {
    static const std::vector<RunnerRule> rules = {};
    return rules;
}

// The view -----------------------------------------------------------------------------------

CoursePlace RunnerView::Place(const engine::Vec3& worldPoint) const {
    const double percent = course.Project(worldPoint);
    const engine::SplineSample sample = course.Evaluate(percent);
    CoursePlace place;
    place.ahead = static_cast<float>((percent - runnerPercent) * course.Length());
    place.lateral = glm::dot(worldPoint - sample.position, sample.right);
    return place;
}

// Playing ------------------------------------------------------------------------------------

// The runner's parts the bot reads.
struct RunnerBot::Runner {
    ZuvoInput::SwipeController* swipe = nullptr;
    engine::SplineFollower* follower = nullptr;
    const engine::SplinePath* course = nullptr;
    GameManager* level = nullptr;

    float Lateral() const {
        const engine::Transform& t = swipe->transform();
        return swipe->isMovingWithWayPoint ? t.LocalPosition().x : t.Position().x;
    }
    float Clamp() const { return std::fabs(swipe->swipeXClamp); }
    // Pixels of finger travel per steering unit.
    float PixelsPerUnit() const { return swipe->_carpan > 0 ? swipe->_carpan : 1; }
};

std::optional<RunnerBot::Runner> RunnerBot::FindRunner_(engine::World& world) {
    Runner r;
    r.swipe = world.FindFirst<ZuvoInput::SwipeController>();
    if (!r.swipe) return std::nullopt;
    r.follower = r.swipe->gameObject().GetComponentInParent<engine::SplineFollower>();
    if (r.follower && r.follower->spline) r.course = r.follower->spline.Get();
    if (!r.course) r.course = world.FindFirst<engine::SplinePath>();
    r.level = world.FindFirst<GameManager>();
    if (!r.course || !r.level) return std::nullopt;
    return r;
}

namespace {

std::vector<RunnerThing> Gather(const std::vector<RunnerRule>& rules, const RunnerView& view) {
    std::vector<RunnerThing> things;
    for (RunnerRule rule : rules) rule(view, things);
    return things;
}

}  // namespace

bool RunnerBot::Recognises(engine::World& world) {
    return FindRunner_(world).has_value();
}

std::unique_ptr<LevelKindBot> RunnerBot::Make() {
    return std::make_unique<RunnerBot>();
}

void RunnerBot::Play(BotContext& context) {
    const std::optional<Runner> runner = FindRunner_(context.world);
    if (!runner) return;
    const double percent = runner->follower ? runner->follower->percent : 0;
    if (!losable_) {
        const RunnerView whole{context.world, *runner->course, percent, true};
        const auto all = Gather(rules_, whole);
        losable_ = std::any_of(all.begin(), all.end(), [](const RunnerThing& t) { return t.failsRun; });
    }
    const RunnerView ahead{context.world, *runner->course, percent, false};
    const float lane = ChooseLane(Gather(rules_, ahead), context.mode, runner->Lateral(), runner->Clamp());
    Steer_(context, *runner, lane);
}

float RunnerBot::ChooseLane(const std::vector<RunnerThing>& things, BotMode mode, float current,
                            float clamp) {
    if (mode == BotMode::Lose) {
        // The nearest thing to avoid, those that end the run first.
        const RunnerThing* best = nullptr;
        for (const RunnerThing& t : things) {
            if (t.intent != RunnerIntent::Avoid || t.ahead < -t.halfWidth || t.ahead > kLookAhead) continue;
            if (!best || (t.failsRun && !best->failsRun) ||
                (t.failsRun == best->failsRun && t.ahead < best->ahead))
                best = &t;
        }
        return best ? std::clamp(best->lateral, -clamp, clamp) : 0.0f;
    }
    float bestLane = 0;
    float bestScore = -1e30f;
    for (int i = -kLanesEachSide; i <= kLanesEachSide; ++i) {
        const float lane = clamp * static_cast<float>(i) / kLanesEachSide;
        // Without anything ahead: the middle, without needless swerves.
        float score = -0.02f * std::fabs(lane) - 0.01f * std::fabs(lane - current);
        for (const RunnerThing& t : things) {
            if (t.ahead < 0 || t.ahead > kLookAhead) continue;
            const float reach = 1 / (1 + t.ahead / kNearness);
            const float overlap =
                std::max(0.0f, 1 - std::fabs(lane - t.lateral) / (t.halfWidth + kRunnerHalfWidth));
            if (t.intent == RunnerIntent::Collect)
                score += t.weight * reach * overlap;
            else
                score -= (t.failsRun ? 50.0f : 5.0f) * t.weight * reach * overlap;
        }
        if (score > bestScore) {
            bestScore = score;
            bestLane = lane;
        }
    }
    return bestLane;
}

// The drag: with the finger down at pressX_, the runner heads for where it was at the press
// plus the finger's sideways travel over the swipe's pixels per unit. Travel shorter than the
// swipe's dead zone does nothing, so a small correction is made by lifting and gripping again.
void RunnerBot::Steer_(BotContext& context, const Runner& runner, float desired) {
    const ZuvoInput::SwipeController& swipe = *runner.swipe;
    const float width = static_cast<float>(context.world.ScreenWidth());
    const engine::Vec2 home{width * 0.5f, static_cast<float>(context.world.ScreenHeight()) * kFingerHeight};
    BotInput& finger = context.finger;
    if (!finger.IsDown()) {
        finger.Press(context.input, home);
        pressX_ = home.x;
        pressLateral_ = runner.Lateral();
        return;
    }
    const float perUnit = runner.PixelsPerUnit();
    float travel = (desired - pressLateral_) * perUnit;
    if (!runner.level->_playerInput) {
        const float start = swipe.playerInputTouchDistance + kStartMargin;
        if (std::fabs(travel) < start) travel = travel < 0 ? -start : start;
    } else if (std::fabs(travel) <= swipe.touchStillActiveDistance) {
        if (std::fabs(desired - target_) > kTolerance) finger.Release(context.input);
        return;
    }
    const float x = std::clamp(pressX_ + travel, 1.0f, width - 1);
    finger.MoveTo(context.input, {x, home.y});
    target_ = std::clamp(pressLateral_ + (x - pressX_) / perUnit, -runner.Clamp(), runner.Clamp());
}

}  // namespace game::bot
