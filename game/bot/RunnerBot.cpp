#include "game/bot/RunnerBot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TriggerRelay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/level/GameManager.h"
#include "game/player/Collectible.h"
#include "game/player/Collector.h"
#include "game/player/DollarCollect.h"
#include "game/player/DoorCollider.h"
#include "game/player/KillPlayer.h"
#include "game/player/SwipeController.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/scripting/EventingScript.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieWeapon.h"

namespace game::bot {

namespace {

// How far ahead a lane is judged; nearer things count for more.
constexpr float kLookAhead = 30;
constexpr float kNearness = 8;
constexpr float kAlongside = 0.8f;
constexpr float kDangerMargin = 0.12f;
constexpr float kDangerNear = 6;
// Half the runner's width, for telling whether it touches something in a lane.
constexpr float kRunnerHalfWidth = 0.35f;
constexpr int kLanesEachSide = 6;
// Close enough to where the bot wants the runner not to grip again.
constexpr float kTolerance = 0.1f;
// Beyond the distance that starts the run, so the first drag surely starts it.
constexpr float kStartMargin = 10;
// Where the finger rests: the middle of the screen, a little below centre.
constexpr float kFingerHeight = 0.36f;
// How often the lane is chosen again: metres along the course, and frames while it stands.
constexpr float kThinkEvery = 0.5f;
constexpr int kThinkFrames = 4;
// What a plan lane is worth over another: about a coin close by.
constexpr float kKeepPlan = 1;
// What a lose aimed at a cause seeks out counts for more than any pickup.
constexpr float kAimedWeight = 20;

}  // namespace

// Rules ------------------------------------------------------------------------------------------
// One function per mechanic that puts something on the course.

namespace {

bool Visible(const RunnerView& view, const engine::Component& c) {
    const engine::Vec3 at = c.transform().Position();
    return (view.wholeLevel || c.gameObject().ActiveInHierarchy()) && view.InReach(at) && view.Seen(at);
}

RunnerThing Thing(const CoursePlace& place, float halfWidth, RunnerIntent intent, float weight, bool failsRun,
                  const char* cause = nullptr) {
    RunnerThing t;
    t.ahead = place.ahead;
    t.lateral = place.lateral;
    t.halfWidth = halfWidth;
    t.intent = intent;
    t.weight = weight;
    t.failsRun = failsRun;
    t.cause = cause;
    return t;
}

// A trigger box as points at most a metre apart along its length, both ends included, so a long one is seen
// while the runner is still over it.
void AlongBox(const RunnerView& view, const engine::BoxCollider& box, RunnerIntent intent, float weight,
              bool failsRun, const char* cause, std::vector<RunnerThing>& out) {
    const engine::Transform& t = box.transform();
    const engine::Vec3 scale = t.LossyScale();
    const float halfWidth = std::fabs(box.size.x * scale.x) / 2;
    const float halfLength = std::fabs(box.size.z * scale.z) / 2;
    const int points = std::max(2, static_cast<int>(std::ceil(2 * halfLength)) + 1);
    for (int i = 0; i < points; ++i) {
        const float z = -halfLength + 2 * halfLength * static_cast<float>(i) / static_cast<float>(points - 1);
        const engine::Vec3 local = box.center + engine::Vec3(0, 0, scale.z != 0 ? z / scale.z : 0);
        const engine::Vec3 point = t.TransformPoint(local);
        if (!view.Seen(point)) continue;
        out.push_back(Thing(view.Place(point), halfWidth, intent, weight, failsRun, cause));
    }
}

void Coins(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (Collectible* coin : view.All<Collectible>())
        if (Visible(view, *coin))
            out.push_back(
                Thing(view.Place(coin->transform().Position()), 0.3f, RunnerIntent::Collect, 1, false));
}

void Pickups(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (Collector* pickup : view.All<Collector>()) {
        if (!Visible(view, *pickup) || pickup->isTriggeredWithPlayer ||
            pickup->_collectType != CollectType::WithPlayer)
            continue;
        const float worth = pickup->_collectibleType == CollectibleType::Dollar ? 2.0f : 3.0f;
        out.push_back(
            Thing(view.Place(pickup->transform().Position()), 0.35f, RunnerIntent::Collect, worth, false));
    }
}

// Whether a door that takes rolls would take the chain's last one.
bool ChainEndsAtAMinusDoor(const RunnerView& view) {
    for (const ZuvoPlayerController* runner : view.All<ZuvoPlayerController>()) {
        const size_t rolls = runner->dollarChildObjectsActive.size();
        return rolls > 0 && rolls <= static_cast<size_t>(ZuvoPlayerController::kDoorRolls);
    }
    return false;
}

// A door that adds rolls is worth a detour; one that takes them away is not, and once the chain
// is short it ends the run: then it costs as much as a close spiked block, but only where it is
// really touched, since a spiked block beside it may leave no lane with room to spare.
void Doors(const RunnerView& view, std::vector<RunnerThing>& out) {
    const float minusCost = !view.wholeLevel && ChainEndsAtAMinusDoor(view) ? 10.0f : 2.0f;
    for (DoorCollider* door : view.All<DoorCollider>()) {
        if (!Visible(view, *door)) continue;
        auto* box = door->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        AlongBox(view, *box, door->doorIsPlus ? RunnerIntent::Collect : RunnerIntent::Avoid,
                 door->doorIsPlus ? 4.0f : minusCost, false, door->doorIsPlus ? nullptr : "chain empty", out);
    }
}

void Hazards(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (KillPlayer* hazard : view.All<KillPlayer>()) {
        if (!Visible(view, *hazard)) continue;
        if (auto* box = hazard->GetComponent<engine::BoxCollider>())
            AlongBox(view, *box, RunnerIntent::Avoid, 1, true, "smashed", out);
    }
}

// Gaps, water and knock-over posts are relays that call the runner's failure (directly, or
// through a stage event that drops it); the cause the call brings, or null.
const char* CauseOfCall(const engine::BoundCall& call) {
    struct Outcome {
        const char* method;
        const char* cause;
    };
    static constexpr Outcome kOutcomes[] = {{"WaterTouched", "water"},
                                            {"OnUnpinned", "unpinned"},
                                            {"PlayerSmash", "smashed"},
                                            {"PlayerFall", "fell"}};
    for (const Outcome& outcome : kOutcomes)
        if (call.method == outcome.method) return outcome.cause;
    if (call.method != "ExecuteEvents" || !call.target) return nullptr;
    const auto* script = call.target->GetComponent<EventingScript>();
    return script && script->eventing.fallPlayer ? "fell" : nullptr;
}

void FailingVolumes(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (engine::TriggerRelay* relay : view.All<engine::TriggerRelay>()) {
        if (relay->Fired() || !Visible(view, *relay)) continue;
        auto* box = relay->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        for (const engine::BoundCall& call : relay->onEnter)
            if (const char* cause = CauseOfCall(call)) {
                AlongBox(view, *box, RunnerIntent::Avoid, 1, true, cause, out);
                break;
            }
    }
}

// A post that knocks the runner down costs time but not the run.
void Setbacks(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (engine::TriggerRelay* relay : view.All<engine::TriggerRelay>()) {
        if (relay->Fired() || !Visible(view, *relay)) continue;
        auto* box = relay->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        if (std::any_of(relay->onEnter.begin(), relay->onEnter.end(),
                        [](const engine::BoundCall& call) { return call.method == "KnockDown"; }))
            AlongBox(view, *box, RunnerIntent::Avoid, 1, false, nullptr, out);
    }
}

// Notes that fly into the runner's pockets once touched.
void Money(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (DollarCollect* note : view.All<DollarCollect>()) {
        if (!Visible(view, *note) || note->isTriggeredWithPlayer ||
            note->_collectType != CollectType::WithPlayer)
            continue;
        out.push_back(
            Thing(view.Place(note->transform().Position()), 0.3f, RunnerIntent::Collect, 1.5f, false));
    }
}

}  // namespace

namespace {

// How wide a berth a zombie needs: its bite reaches this far, and it closes in as the runner passes.
constexpr float kZombieBerth = 1.6f;

// A weapon the runner carries kills what it reaches before the zombie can bite.
bool CarriedWeaponClears(const RunnerView& view, const engine::Vec3& point) {
    for (ZombieWeapon* weapon : view.All<ZombieWeapon>())
        if (weapon->Carried() && weapon->InReach(point)) return true;
    return false;
}

// Living zombies are to be avoided unless a carried weapon is about to deal with them. One that
// runs away never bites: it is only in the way.
void Zombies(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (ZombieController* zombie : view.All<ZombieController>()) {
        if (zombie->IsDead() || !Visible(view, *zombie)) continue;
        const engine::Vec3 at = zombie->transform().Position();
        if (!view.wholeLevel && CarriedWeaponClears(view, at)) continue;
        const CoursePlace place = view.Place(at);
        const bool bites = zombie->_zombieMechanismBehaviour != ZombieMechanismBehaviour::RunAway;
        out.push_back(Thing(place, bites ? kZombieBerth : 0.5f, RunnerIntent::Avoid, bites ? 1 : 0.3f, bites,
                            bites ? "eaten" : nullptr));
    }
}

// Weapons lying on the course are worth a detour.
void Weapons(const RunnerView& view, std::vector<RunnerThing>& out) {
    for (ZombieWeapon* weapon : view.All<ZombieWeapon>()) {
        if (weapon->taken || !Visible(view, *weapon)) continue;
        const CoursePlace place = view.Place(weapon->transform().Position());
        out.push_back(Thing(place, 0.5f, RunnerIntent::Collect, 6, false));
    }
}


}  // namespace

const std::vector<RunnerRule>& RunnerRules() {
    static const std::vector<RunnerRule> rules = {Coins,    Pickups, Doors,   Hazards, FailingVolumes,
                                                  Setbacks, Money,   Zombies, Weapons};
    return rules;
}

// The view -----------------------------------------------------------------------------------

namespace {

CourseSpot Project(const engine::SplinePath& course, const engine::Vec3& worldPoint) {
    CourseSpot spot;
    spot.percent = course.Project(worldPoint);
    const engine::SplineSample sample = course.Evaluate(spot.percent);
    spot.lateral = glm::dot(worldPoint - sample.position, sample.right);
    return spot;
}

// Moving things leave a trail of spots no longer asked for; past this many they are all let go.
constexpr size_t kMaxKeptSpots = 1 << 15;

}  // namespace

size_t RunnerSceneCache::PointHash::operator()(const engine::Vec3& p) const {
    uint64_t h = 0;
    for (int i = 0; i < 3; ++i) h = (h ^ std::bit_cast<uint32_t>(p[i])) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

CourseSpot RunnerSceneCache::SpotOf(const engine::SplinePath& course, const engine::Vec3& worldPoint) {
    if (spotsCourse != &course || spots.size() >= kMaxKeptSpots) {
        spots.clear();
        spotsCourse = &course;
    }
    auto [entry, added] = spots.try_emplace(worldPoint);
    if (added) entry->second = Project(course, worldPoint);
    return entry->second;
}

CoursePlace RunnerView::Place(const engine::Vec3& worldPoint) const {
    const CourseSpot spot = cache.SpotOf(course, worldPoint);
    CoursePlace place;
    place.ahead = static_cast<float>((spot.percent - runnerPercent) * courseLength);
    place.lateral = spot.lateral;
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
    SceneCache& cache = cache_.components;
    Runner r;
    r.swipe = cache.First<ZuvoInput::SwipeController>(world);
    if (!r.swipe) return std::nullopt;
    // The follower that carries this runner, looked for again only when the runner changes.
    if (swipe_.Get() != r.swipe || !follower_) {
        swipe_ = r.swipe;
        follower_ = r.swipe->gameObject().GetComponentInParent<engine::SplineFollower>();
    }
    r.follower = follower_.Get();
    if (r.follower && r.follower->spline) r.course = r.follower->spline.Get();
    if (!r.course) r.course = cache.First<engine::SplinePath>(world);
    r.level = cache.First<GameManager>(world);
    if (!r.course || !r.level) return std::nullopt;
    return r;
}

namespace {

void Gather(const std::vector<RunnerRule>& rules, const RunnerView& view, std::vector<RunnerThing>& things) {
    things.clear();
    for (RunnerRule rule : rules) rule(view, things);
}

// How much a lane risks a run-ending touch, heading there from current: any touch at all, with a
// margin, is out near by; far off it counts for less, so it does not choose the lane before what
// lies on the way to it.
// Whether heading from current to lane cuts across something just ahead: that is as bad as
// staying in front of it, so the runner crosses once it has passed.
bool CutsAcross(const RunnerThing& t, float lane, float current) {
    const float clear = t.halfWidth + kRunnerHalfWidth + kDangerMargin;
    return t.ahead >= 0 && t.ahead < kDangerNear && std::fabs(current - t.lateral) >= clear &&
           t.lateral > std::min(lane, current) - clear && t.lateral < std::max(lane, current) + clear;
}

float Danger(const RunnerThing& t, float lane, float current) {
    const float clear = t.halfWidth + kRunnerHalfWidth + kDangerMargin;
    if (CutsAcross(t, lane, current)) return 1;
    if (std::fabs(lane - t.lateral) >= clear) return 0;
    if (t.ahead < kDangerNear) return 1;
    const float reach = 1 / (1 + (t.ahead - kDangerNear) / kNearness);
    return reach * reach * reach;
}

}  // namespace

// The same parts FindRunner_ reads, by a search that stops at the first found.
bool RunnerBot::Recognises(engine::World& world) {
    const auto* swipe = world.FindFirst<ZuvoInput::SwipeController>();
    if (!swipe || !world.FindFirst<GameManager>()) return false;
    const auto* follower = swipe->gameObject().GetComponentInParent<engine::SplineFollower>();
    return (follower && follower->spline) || world.FindFirst<engine::SplinePath>();
}

std::unique_ptr<LevelKindBot> RunnerBot::Make() {
    return std::make_unique<RunnerBot>();
}

void RunnerBot::Play(BotContext& context) {
    const std::optional<Runner> runner = FindRunner_(context.world);
    if (!runner) return;
    const engine::SplinePath& course = *runner->course;
    const double percent = runner->follower ? runner->follower->percent : 0;
    const double length = course.Length();
    if (!losable_) {
        const RunnerView whole{context.world, course, cache_, percent, true, {}, 0, length};
        Gather(rules_, whole, things_);
        losable_ = std::any_of(things_.begin(), things_.end(), [](const RunnerThing& t) { return t.failsRun; });
        for (const RunnerThing& t : things_)
            if (t.cause) offered_.insert(t.cause);
    }
    // The lane is chosen again once the runner has come on a little or a few frames have passed
    // (things move too); in between the finger keeps heading for the lane last chosen.
    const float along = static_cast<float>(percent * length);
    if (thoughtOn_ != &course || std::fabs(along - thoughtAt_) >= kThinkEvery || ++framesSinceThought_ >= kThinkFrames) {
        // A straight line is never longer than the way along the course, so this keeps all that matters.
        const float reach = context.human ? LookAheadAt(context.human->Traits(), kRunnerPace) : kLookAhead + 5;
        const RunnerView ahead{context.world, course, cache_,
                               percent,       false,  runner->swipe->transform().Position(),
                               reach,         length, context.human};
        Gather(rules_, ahead, things_);
        // A cause the level does not offer is no aim: any failure will do.
        const std::string_view aim =
            offered_.count(std::string(context.cause)) ? context.cause : std::string_view();
        // A person keeps to a plan unless another lane is clearly better; a machine need not.
        lane_ = ChooseLane(things_, context.mode, runner->Lateral(), runner->Clamp(), aim,
                           context.human ? std::optional<float>(lane_) : std::nullopt);
        thoughtOn_ = &course;
        thoughtAt_ = along;
        framesSinceThought_ = 0;
    }
    steerTo_ = lane_;
    if (HumanPlayer* human = context.human) {
        const float from = runner->Lateral();
        const float clamp = runner->Clamp();
        auto aimed = [&](float lane) {
            return std::clamp(lane + human->DrawAimError(lane - from), -clamp, clamp);
        };
        const double now = context.world.time().UnscaledTime();
        steerTo_ = humanLane_.Update(now, lane_, *human, aimed);
        // A move that ended off its aim is put right by another.
        if (!humanLane_.Waiting() && std::fabs(steerTo_ - lane_) > kTolerance)
            humanLane_.Retake(now, lane_, *human, aimed);
    }
    Steer_(context, *runner, steerTo_);
}

float RunnerBot::ChooseLane(const std::vector<RunnerThing>& things, BotMode mode, float current, float clamp,
                            std::string_view cause, std::optional<float> plan) {
    if (mode == BotMode::Lose && !cause.empty()) {
        // Played as a win, except that what brings the cause is sought out like the best pickup.
        std::vector<RunnerThing> aimed = things;
        for (RunnerThing& t : aimed)
            if (t.cause && t.cause == cause) {
                t.intent = RunnerIntent::Collect;
                t.failsRun = false;
                t.weight = kAimedWeight;
            }
        return ChooseLane(aimed, BotMode::Win, current, clamp, {}, plan);
    }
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
    constexpr int kLanes = 2 * kLanesEachSide + 1;
    float lanes[kLanes];
    float scores[kLanes];
    for (int i = 0; i < kLanes; ++i) {
        lanes[i] = clamp * static_cast<float>(i - kLanesEachSide) / kLanesEachSide;
        // Without anything ahead: the middle, without needless swerves.
        scores[i] = -0.02f * std::fabs(lanes[i]) - 0.01f * std::fabs(lanes[i] - current);
        if (plan && std::fabs(lanes[i] - *plan) <= clamp / (2 * kLanesEachSide)) scores[i] += kKeepPlan;
    }
    // Thing by thing, so what is out of range is passed over once rather than once per lane.
    for (const RunnerThing& t : things) {
        // Something level with the runner still counts until it is behind the runner's body.
        if (t.ahead < -kAlongside || t.ahead > kLookAhead) continue;
        const float reach = 1 / (1 + std::max(0.0f, t.ahead) / kNearness);
        for (int i = 0; i < kLanes; ++i) {
            const float lane = lanes[i];
            const float overlap =
                std::max(0.0f, 1 - std::fabs(lane - t.lateral) / (t.halfWidth + kRunnerHalfWidth));
            if (t.intent == RunnerIntent::Collect)
                scores[i] += t.weight * reach * overlap;
            else if (t.failsRun)
                scores[i] -= 50.0f * t.weight * Danger(t, lane, current);
            else  // a danger far off must not choose the lane before the things on the way to it
                scores[i] -=
                    5.0f * t.weight * (CutsAcross(t, lane, current) ? 1 : reach * reach * reach * overlap);
        }
    }
    float bestLane = 0;
    float bestScore = -1e30f;
    for (int i = 0; i < kLanes; ++i)
        if (scores[i] > bestScore) {
            bestScore = scores[i];
            bestLane = lanes[i];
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
    float x = std::clamp(pressX_ + travel, 1.0f, width - 1);
    if (context.human)
        x = context.human
                ->FingerToward(finger.Position(), {x, home.y}, context.world.time().UnscaledDeltaTime(),
                               width)
                .x;
    finger.MoveTo(context.input, {x, home.y});
    target_ = std::clamp(pressLateral_ + (x - pressX_) / perUnit, -runner.Clamp(), runner.Clamp());
}

}  // namespace game::bot
