/*
 * Runs the duel as a small state machine: phase_ says what is awaited, Frame polls the game
 * manager for the player's input, and coroutines carry the timed steps between phases. StartDuel
 * leads into StartRound_, Frame hands a made choice to RevealIE_, and the verdict goes on to
 * aiming, an opponent's blow or a replay. Both blows meet in AfterBlowIE_, which either starts
 * another round or closes the duel through Won_ or Lost_. Input flags, camera and level end belong
 * to the manager, so gm_ has to be found before anything else works, and each phase change must
 * come before its routine starts or Frame could act twice.
 */
#include "game/level/DuelController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/UIManager.h"

namespace game {

// Health, tallies, timings and scene references are registered here; the phase, the current sign
// and the tell's clock are not, being set up by StartDuel and StartRound_.
ZUVO_COMPONENT(DuelController, engine::Component) {
    t.Field("opponentId", &DuelController::opponentId);
    t.Field("playerHealth", &DuelController::playerHealth);
    t.Field("opponentHealth", &DuelController::opponentHealth);
    t.Field("opponentBlow", &DuelController::opponentBlow);
    t.Field("tellTime", &DuelController::tellTime);
    t.Field("revealTime", &DuelController::revealTime);
    t.Field("exchangePause", &DuelController::exchangePause);
    t.Field("fingerInterval", &DuelController::fingerInterval);
    t.Field("opponentSignLabel", &DuelController::opponentSignLabel);
    t.Field("playerSignLabel", &DuelController::playerSignLabel);
    t.Field("knockOutTime", &DuelController::knockOutTime);
    t.Field("needleSpeed", &DuelController::needleSpeed);
    t.Field("opponent", &DuelController::opponent);
    t.Field("opponentHands", &DuelController::opponentHands);
    t.Field("signIcons", &DuelController::signIcons);
    t.Field("signIcon", &DuelController::signIcon);
    t.Field("exchangesWon", &DuelController::exchangesWon);
    t.Field("exchangesLost", &DuelController::exchangesLost);
    t.Method("StartDuel", &DuelController::StartDuel);
}

namespace {

// How long the loser takes to go down.
constexpr float kFallSeconds = 0.45f;

void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The same numbering indexes opponentHands and signIcons, so those lists must be filled in the
// order rock, paper, scissors.
const char* DuelController::SignName(int sign) {
    switch (sign) {
        case 0:
            return "Rock";
        case 1:
            return "Paper";
        case 2:
            return "Scissors";
        default:
            return "?";
    }
}

// The rounds ---------------------------------------------------------------------------------------

void DuelController::StartDuel() {
    // A second trigger does nothing once the duel has begun. The two early returns below leave the
    // phase Idle, so a later call may still start it.
    if (phase_ != DuelPhase::Idle) return;
    gm_ = world().FindFirst<GameManager>();
    GameManager* gm = gm_.Get();
    if (!gm || gm->levelFinished) return;
    gm->HaltRunner();
    if (UIManager* ui = Ui_()) {
        ui->ShowDuel(true);
        ui->SetOpponentImage(opponentId);
    }
    gm->OpenFinalCamera();
    StartRound_();
}

void DuelController::StartRound_() {
    GameManager* gm = gm_.Get();
    if (!gm || gm->levelFinished) return;
    // Clears what the previous round left on screen before the new sign and option buttons come
    // up.
    EndRound_();
    gm->EndExchange();
    opponentSign_ = world().random().Range(0, 3);
    gm->SetOpponentSign(opponentSign_);
    tellShowing_ = true;
    tellLeft_ = tellTime;
    SetShown(signIcon, true);
    ShowOpponentSign_(opponentSign_);
    Label_(playerSignLabel, "");
    gm->TryChoosingAgain();
    phase_ = DuelPhase::Choosing;
}

void DuelController::Frame() {
    GameManager* gm = gm_.Get();
    if (!gm || phase_ == DuelPhase::Idle || phase_ == DuelPhase::Finished) return;
    // The clock runs only while the tell shows, and it keeps running after the player has chosen.
    // With tellTime 1.8 and a choice at 1.0 s, it runs out 0.8 s into the reveal; the phase test
    // below then keeps the revealed sign from being hidden.
    if (tellShowing_ && (tellLeft_ -= time().DeltaTime()) <= 0) {
        tellShowing_ = false;
        if (phase_ == DuelPhase::Choosing) ShowOpponentSign_(-1);
    }
    if (phase_ == DuelPhase::Choosing) {
        // Tested before the countdown, so a choice made in the frame where time runs out still
        // counts.
        if (gm->optionSelected) {
            phase_ = DuelPhase::Revealing;
            StartRoutine(RevealIE_());
            return;
        }
        // The round is over when the count reaches 1, not 0. Without a level manager there is no
        // time limit.
        const LevelManagerSimple* level = gm->_levelManager.Get();
        if (level && level->countDownTimerDecrease <= 1) {
            // Time is up: the opponent's sign stands unanswered.
            if (UIManager* ui = Ui_()) ui->HideOptionButtons();
            Message_("Too slow!");
            OpponentStrikes_();
        }
        return;
    }
    // The blow moves the phase on to Striking, so one aim gives one blow even if the flag stays
    // set.
    if (phase_ == DuelPhase::Aiming && gm->zuvoPlayerCanHit) PlayerStrikes_(gm->damageBarHitSpeed);
}

engine::Routine DuelController::RevealIE_() {
    GameManager* gm = gm_.Get();
    // Copied before the wait, so the sign shown is also the sign judged.
    const int ours = gm->ourSelection;
    if (UIManager* ui = Ui_()) {
        ui->ChooseOption(ours);
        ui->HideCountDownTimer();  // chosen: the count is over, and the round's banner comes where it stood
    }
    Label_(playerSignLabel, SignName(ours));
    ShowOpponentSign_(opponentSign_);
    co_await engine::Wait(revealTime);
    gm->WinLoseAnimationFinishedEvent(0);
    if (GameManager::SignBeats(ours, opponentSign_)) {
        phase_ = DuelPhase::Aiming;  // the timing bar opens; the stop button's tap decides the blow
        if (DamageIndicator* indicator = gm->Indicator(); indicator && indicator->indicatorAnimator)
            indicator->indicatorAnimator->speed = needleSpeed;
    } else if (GameManager::SignBeats(opponentSign_, ours)) {
        OpponentStrikes_();
    } else {
        StartRoutine(DrawIE_());
    }
}

// Borrows the Striking phase, in which Frame starts nothing, to hold the round still during the
// pause. Health and tallies stay as they were, and the camera has not been turned away, so it
// needs no reopening.
engine::Routine DuelController::DrawIE_() {
    phase_ = DuelPhase::Striking;
    Message_("Draw!");
    co_await engine::Wait(exchangePause);
    StartRound_();
}

// The blows ----------------------------------------------------------------------------------------

void DuelController::PlayerStrikes_(int strength) {
    phase_ = DuelPhase::Striking;
    exchangesWon += 1;
    opponentHealth -= static_cast<float>(strength);
    // The bar takes a fraction of 100 points: a strength of 30 against 100 health leaves 70 and
    // shows 0.7. Only the bar is clamped at zero; the health itself may go negative.
    if (UIManager* ui = Ui_()) ui->ChangeOpponentHealthBar(std::max(0.0f, opponentHealth) / 100);
    // The threshold picks the wording only; the damage is the strength either way.
    Message_(strength >= UIManager::kStrongHit ? "Perfect hit!" : "Hit!");
    if (GameManager* gm = gm_.Get()) gm->StartRoutine(gm->TurnToNormalCameraIE());
    StartRoutine(AfterBlowIE_(true));
}

// Reached by a lost exchange and by a countdown run out, so both cost the same. With the defaults,
// health goes 100, 60, 20, -20, and the third blow ends the duel.
void DuelController::OpponentStrikes_() {
    phase_ = DuelPhase::Striking;
    exchangesLost += 1;
    playerHealth -= opponentBlow;
    if (UIManager* ui = Ui_()) ui->ChangeCharacterHealthBar(std::max(0.0f, playerHealth) / 100);
    if (GameManager* gm = gm_.Get()) gm->StartRoutine(gm->TurnToNormalCameraIE());
    StartRoutine(AfterBlowIE_(false));
}

engine::Routine DuelController::AfterBlowIE_(bool playerStruck) {
    co_await engine::Wait(exchangePause);
    // Only the side just struck can have fallen, so only its health is tested.
    if (playerStruck && opponentHealth <= 0) {
        Won_();
    } else if (!playerStruck && playerHealth <= 0) {
        Lost_();
    } else {
        // The blow sent the camera back to its normal view, so the duel's view is opened again for
        // the next round.
        if (GameManager* gm = gm_.Get()) gm->OpenFinalCamera();
        StartRound_();
    }
}

// The end --------------------------------------------------------------------------------------------

void DuelController::Won_() {
    phase_ = DuelPhase::Finished;
    GameManager* gm = gm_.Get();
    if (!gm) return;
    CloseDuel_();
    gm->NoteEndCause("finished");
    StartRoutine(OpponentFallsIE_());
}

engine::Routine DuelController::OpponentFallsIE_() {
    if (opponent) co_await FallIE_(opponent->transform());
    // knockOutTime covers the fall as well: 1.4 s less 0.45 s leaves 0.95 s to wait. A shorter
    // knockOutTime adds no wait but does not cut the fall short.
    co_await engine::Wait(std::max(0.0f, knockOutTime - kFallSeconds));
    GameManager* gm = gm_.Get();
    if (!gm || gm->levelFinished) co_return;
    const bool hands = gm->_levelManager && !gm->_levelManager->hands.empty();
    if (!hands) {
        // Without hands there is no sequence to walk through; the stage simply ends.
        gm->CutToSuccessCam();
        gm->StageEndNewAfterTime();
        co_return;
    }
    StartRoutine(FingerSequenceIE_());
}

// Folds the finger the manager currently points at, then calls NextFinger, until the level is
// finished. The indices are only read here, so both the progress and the end of the loop depend on
// the manager.
engine::Routine DuelController::FingerSequenceIE_() {
    GameManager* gm = gm_.Get();
    while (gm && !gm->levelFinished) {
        const auto& hands = gm->_levelManager->hands;
        // An index past the list or an empty slot folds nothing, but the sequence still moves on
        // at the same pace.
        if (gm->handId < static_cast<int>(hands.size()) && hands[static_cast<size_t>(gm->handId)]) {
            engine::Transform& hand = hands[static_cast<size_t>(gm->handId)]->transform();
            if (gm->fingerId < hand.ChildCount()) {
                // The finger folds down.
                engine::Transform& finger = *hand.GetChild(gm->fingerId);
                finger.SetLocalEulerAngles({70, 0, 0});
            }
        }
        gm->NextFinger();
        co_await engine::Wait(fingerInterval);
    }
}

// Turns the body 85 degrees about its own x axis, whichever way it faces. The object may go during
// a wait, so alive is tested before each further use of body.
engine::Routine DuelController::FallIE_(engine::Transform& body) {
    // Knocked over backwards, away from the other fighter, about its feet.
    engine::Ref<engine::GameObject> alive(&body.gameObject());
    const engine::Quat standing = body.Rotation();
    const engine::Quat lying = standing * engine::EulerDegrees({-85, 0, 0});
    for (float t = 0; t < kFallSeconds && alive; t += time().DeltaTime()) {
        const float k = t / kFallSeconds;
        // Squaring k starts the fall slowly and speeds it up: halfway through the time, only a
        // quarter of the turn, about 21 degrees, is done.
        body.SetRotation(glm::slerp(standing, lying, k * k));
        co_await engine::NextFrame();
    }
    // The loop stops before k reaches 1, so the final pose is set exactly here.
    if (alive) body.SetRotation(lying);
}

void DuelController::Lost_() {
    phase_ = DuelPhase::Finished;
    GameManager* gm = gm_.Get();
    if (!gm) return;
    gm->NoteEndCause("duel lost");
    CloseDuel_();
    StartRoutine(RunnerFallsIE_());
}

engine::Routine DuelController::RunnerFallsIE_() {
    GameManager* gm = gm_.Get();
    if (ZuvoPlayerController* runner = gm ? gm->_zuvoPlayerController.Get() : nullptr) {
        runner->stopCharacter = true;
        co_await FallIE_(runner->transform());
    }
    co_await engine::Wait(std::max(0.0f, knockOutTime - kFallSeconds));
    // Fetched again because the manager may have gone during the waits.
    gm = gm_.Get();
    if (!gm) co_return;
    gm->OpenFailCam();
    if (UIManager* ui = Ui_()) ui->GameOver(0);
}

// Draws are not reported, and a countdown run out counts as an exchange lost.
void DuelController::WriteRunStats(nlohmann::json& run) const {
    run["exchangesWon"] = exchangesWon;
    run["exchangesLost"] = exchangesLost;
}

// Helpers --------------------------------------------------------------------------------------------

void DuelController::CloseDuel_() {
    EndRound_();
    if (UIManager* ui = Ui_()) {
        ui->ShowDuel(false);
        ui->HideCountDownTimer();
    }
    SetShown(signIcon, false);
    ShowOpponentSign_(-1);
    Label_(playerSignLabel, "");
}

void DuelController::EndRound_() {
    // The last round's banner and timing bar go with it.
    UIManager* ui = Ui_();
    if (ui) {
        ui->HideImportantMessage();
        ui->ActivateDamageIndicatorButton(false);
    }
    GameManager* gm = gm_.Get();
    if (DamageIndicator* indicator = gm ? gm->Indicator() : nullptr) indicator->HideDamageIndicator();
}

// A sign of -1 matches no index, so it hides every hand and icon and sets the label to a question
// mark.
void DuelController::ShowOpponentSign_(int sign) {
    for (size_t i = 0; i < opponentHands.size(); ++i) SetShown(opponentHands[i], static_cast<int>(i) == sign);
    for (size_t i = 0; i < signIcons.size(); ++i) SetShown(signIcons[i], static_cast<int>(i) == sign);
    Label_(opponentSignLabel, sign >= 0 ? SignName(sign) : "?");
}

void DuelController::Label_(engine::Ref<engine::Text3D>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void DuelController::Message_(const std::string& text) {
    if (UIManager* ui = Ui_()) ui->ShowImportantMessage(text);
}

// Prefers the manager's own reference and searches the world only without one. The result may be
// null, so callers test it each time.
UIManager* DuelController::Ui_() {
    GameManager* gm = gm_.Get();
    if (gm && gm->_gameUIManager) return gm->_gameUIManager.Get();
    return world().FindFirst<UIManager>(true);
}

}  // namespace game
