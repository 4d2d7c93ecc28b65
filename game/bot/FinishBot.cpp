/*
 * Plays runner levels that finish with a multiplier flight or a duel. Each frame Play hands
 * control to one of three: PlayFlock_ once a flock has its run flag set, PlayDuel_ once a duel has
 * left its idle phase, and otherwise the runner bot held inside. All of them share one finger, so
 * each finish first lets go of a drag left over from the run before it presses anything. State
 * such as onStick_ and duelLevel_ is set once and stays, which works because every level start
 * gets a fresh bot.
 */
#include "game/bot/FinishBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/finish/X1X2GameController.h"
#include "game/finish/X1X2Target.h"
#include "game/level/DuelController.h"
#include "game/level/GameManager.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/UIManager.h"

namespace game::bot {

namespace {

// The UFO's hit sphere sits a unit above its body, as does a target's centre above its spot.
constexpr float kAimTolerance = 0.4f;
constexpr float kReachMargin = 3;
// Stop the needle well inside the strong zone (within 45 degrees of the middle).
constexpr float kStrongZoneMargin = 12;

// The sign's number, 0 to 2, or -1 for any other text, which PlayDuel_ takes as no tell to answer.
int SignOfName(const std::string& name) {
    for (int sign = 0; sign < 3; ++sign)
        if (name == DuelController::SignName(sign)) return sign;
    return -1;
}

}  // namespace

bool FinishBot::Recognises(engine::World& world) {
    // Every level accepted here also passes RunnerBot's test, so kLevelKinds must list this kind
    // before RunnerBot or it would not be chosen.
    if (!RunnerBot::Recognises(world)) return false;
    return world.FindFirst<X1X2GameController>(true) || world.FindFirst<DuelController>(true);
}

std::unique_ptr<LevelKindBot> FinishBot::Make() {
    return std::make_unique<FinishBot>();
}

bool FinishBot::Losable() const {
    return duelLevel_ || runner_.Losable();
}

std::vector<std::string> FinishBot::OfferedCauses() const {
    std::vector<std::string> causes = runner_.OfferedCauses();
    if (duelLevel_) {
        causes.push_back("duel lost");
        // LevelKindBot promises sorted causes, and the one just appended may belong further up.
        std::sort(causes.begin(), causes.end());
    }
    return causes;
}

void FinishBot::Play(BotContext& context) {
    if (auto* flock = scene_.First<X1X2GameController>(context.world); flock && flock->run) {
        PlayFlock_(context, *flock);
        return;
    }
    if (auto* duel = scene_.First<DuelController>(context.world)) {
        // Set even while the duel is idle, so Losable and OfferedCauses count it during the run
        // that leads there.
        duelLevel_ = true;
        if (duel->Phase() != DuelPhase::Idle) {
            PlayDuel_(context, *duel);
            return;
        }
    }
    runner_.Play(context);
}

// The multiplier finish ------------------------------------------------------------------------

bool FinishBot::Reachable(const engine::Vec3& lead, const engine::Vec3& aim, float sidePerForward) {
    // The space the lead can still cover grows with the distance ahead, less a margin. With a
    // ratio of 0.5 and a target 13 units ahead, (13 - 3) * 0.5 = 5, so gaps of up to 5 in x and in
    // y pass. Targets behind or within the margin give zero or less and are refused.
    const float ahead = (aim.z - lead.z - kReachMargin) * sidePerForward;
    return ahead > 0 && std::fabs(aim.x - lead.x) <= ahead && std::fabs(aim.y - lead.y) <= ahead;
}

engine::Vec2 FinishBot::Steer(const engine::Vec3& lead, const engine::Vec3& aim) {
    auto axis = [](float gap) {
        // Deflection is full from a gap of 2 units and proportional below that: a gap of 1 gives
        // 0.5. Within the tolerance the axis rests, so the lead does not hunt around its aim.
        return std::fabs(gap) < kAimTolerance ? 0.0f : std::clamp(gap / 2, -1.0f, 1.0f);
    };
    return {axis(aim.x - lead.x), axis(aim.y - lead.y)};
}

void FinishBot::PlayFlock_(BotContext& context, X1X2GameController& flock) {
    BotInput& finger = context.finger;
    engine::Joystick* stick = scene_.First<engine::Joystick>(context.world);
    if (!stick) return;
    if (!onStick_) {
        // The run's drag is still held; a fresh press is needed for the stick to take it.
        if (finger.IsDown()) {
            finger.Release(context.input);
            return;
        }
        const engine::UiRect area = engine::ScreenRectOf(stick->gameObject());
        // Later moves are offsets from this point, so it has to stay the one that was pressed.
        stickCentre_ = {area.Center().x, area.min.y + area.Height() * 0.4f};
        finger.Press(context.input, stickCentre_);
        onStick_ = true;
        return;
    }
    // The last entry is the one steered by; without it the finger stays where it is.
    if (flock.UFOS.empty() || !flock.UFOS.back()) return;
    const engine::Vec3 lead = flock.UFOS.back()->transform().Position();

    engine::Vec2 deflection{0, 0};
    // Lose leaves the deflection at zero and so aims at nothing. A human arrives here as Win with
    // context.human set.
    if (context.mode == BotMode::Win) {
        const float sidePerForward = flock.forwardStep > 0 ? flock.sideStep / flock.forwardStep : 1;
        const X1X2Target* best = nullptr;
        engine::Vec3 bestAim{0, 0, 0};
        for (X1X2Target* target : scene_.All<X1X2Target>(context.world)) {
            if (target->broken) continue;
            if (context.human && !context.human->Sees(target->transform().Position())) continue;
            // The UFO's body sits a unit below its hit sphere.
            const engine::Vec3 aim = target->transform().Position() - engine::Vec3(0, 1, 0);
            // Of the targets still in reach the one with the smallest z wins, so the next on the
            // way is taken first.
            if (!Reachable(lead, aim, sidePerForward) || (best && aim.z >= bestAim.z)) continue;
            best = target;
            bestAim = aim;
        }
        if (best) deflection = Steer(lead, bestAim);
        if (context.human)
            deflection = humanStick_.Update(context.world.time().UnscaledTime(), deflection, *context.human);
    }
    // The stick reads a deflection past its dead zone, rescaled; ask for the offset that gives it.
    const float pixels = stick->handleRange * engine::FrameOf(stick->gameObject()).scale.x;
    // With a dead zone of 0.2 and 100 pixels of range, a wanted 0.5 becomes (0.2 + 0.5 * 0.8) *
    // 100 = 60 pixels. Zero is handled apart because the formula would put the finger at the edge
    // of the dead zone instead of the centre.
    auto offset = [&](float v) {
        if (v == 0) return 0.0f;
        return (stick->deadZone + std::fabs(v) * (1 - stick->deadZone)) * pixels * (v < 0 ? -1.0f : 1.0f);
    };
    finger.MoveTo(context.input, stickCentre_ + engine::Vec2(offset(deflection.x), offset(deflection.y)));
}

// The duel -------------------------------------------------------------------------------------

void FinishBot::PlayDuel_(BotContext& context, DuelController& duel) {
    BotInput& finger = context.finger;
    // A tap is lifted by BeginFrame in the next poll, so nothing else may move the finger until
    // then. A finger that is down without a tap is the run's drag.
    if (finger.Tapping()) return;
    if (finger.IsDown()) {
        finger.Release(context.input);
        return;
    }
    UIManager* ui = scene_.First<UIManager>(context.world, true);
    if (!ui) return;
    auto tap = [&](engine::GameObject& target) {
        const engine::Vec2 centre = engine::ScreenRectOf(target).Center();
        // A covered button is not tapped and gives false, so the caller keeps its state and tries
        // again next frame.
        if (context.world.events().PressTargetAt(centre) != &target) return false;
        finger.Tap(context.input, centre);
        return true;
    };
    const double now = context.world.time().UnscaledTime();
    HumanPlayer* human = context.human;
    if (duel.Phase() == DuelPhase::Choosing) {
        int tell = duel.opponentSignLabel ? SignOfName(duel.opponentSignLabel->text) : -1;
        if (human) {
            // Read once shown long enough, answered a reaction time later.
            const bool shown = tell >= 0 && duel.opponentSignLabel->gameObject().ActiveInHierarchy();
            if (!tellShown_.Shown(now, shown, human->Traits().signReadSeconds)) tell = -1;
            tell = humanAnswer_.Update(now, tell, *human);
        }
        // One answer per tell: a sign already answered is skipped, while a changed sign is
        // answered anew.
        if (tell < 0 || tell == answeredSign_) return;
        // Beats the tell: (tell + 1) mod 3; loses to it: (tell + 2) mod 3.
        const int sign = (tell + (context.mode == BotMode::Lose ? 2 : 1)) % 3;
        // Indexed by sign number, so the order must match SignName. For tell 2, Win takes index 0
        // (option1Button) and Lose index 1 (option2Button).
        const engine::Ref<engine::Button>* options[] = {&ui->option1Button, &ui->option2Button,
                                                        &ui->option3Button};
        engine::Button* option = options[sign]->Get();
        if (option && option->IsInteractable() && tap(option->gameObject())) answeredSign_ = tell;
        return;
    }
    // Forgotten outside the choosing phase, or the same sign shown in the next round would count
    // as answered.
    answeredSign_ = -1;
    if (human) {
        tellShown_.Shown(now, false, 0);
        humanAnswer_.Update(now, -1, *human);
    }
    if (duel.Phase() != DuelPhase::Aiming || !ui->damageIndicatorStopButton) return;
    engine::Button& stop = *ui->damageIndicatorStopButton;
    if (!stop.gameObject().ActiveInHierarchy() || !stop.IsInteractable()) return;
    GameManager* level = scene_.First<GameManager>(context.world);
    DamageIndicator* indicator = level ? level->Indicator() : nullptr;
    if (!indicator) return;
    const float angle = indicator->NeedleAngle();
    // Distance from the middle on either side: an angle of 350 gives 10. The needle is stopped at
    // 45 - 12 = 33 degrees or less.
    const float fromMiddle = std::min(angle, 360 - angle);
    bool stopNow = fromMiddle <= 45 - kStrongZoneMargin;
    if (human) stopNow = humanStop_.Update(now, stopNow, *human);
    if (stopNow) tap(stop.gameObject());
}

}  // namespace game::bot
