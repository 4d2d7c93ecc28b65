#pragma once
// The running order of a hand-sign duel at the end of a course. Each round the opponent picks
// a sign and gives it away for a moment (its tell: the hand it holds up and the bubble beside
// it show the sign), the option buttons come up under the countdown, and the player picks a
// sign. After the reveal the game manager judges it: a won
// exchange opens the timing bar and the player's blow takes the needle's strength off the
// opponent; a lost one (or a countdown run out) lets the opponent strike; a draw is played
// again. A round's banner and timing bar go when the round ends. The opponent beaten, it falls
// and the finger sequence plays and the level completes; the player beaten, the runner falls
// and the level fails.

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text3D.h"
#include "game/level/RunStats.h"

namespace game {

class GameManager;
class UIManager;

enum class DuelPhase { Idle, Choosing, Revealing, Aiming, Striking, Finished };

class DuelController : public engine::Component, public RunStatsSource {
public:
    static const char* SignName(int sign);

    int opponentId = 0;  // the portrait shown
    float playerHealth = 100;
    float opponentHealth = 100;
    float opponentBlow = 40;
    float tellTime = 1.8f;       // how long the opponent's sign shows at a round's start
    float revealTime = 1;        // both signs shown before they are judged
    float exchangePause = 1.2f;  // after a blow, before the next round
    float fingerInterval = 0.08f;
    float knockOutTime = 1.4f;
    float needleSpeed = 1;  // of the timing bar's swing: a faster opponent leaves less time to aim  // the loser's fall, before the finger sequence or the lost panel
    engine::Ref<engine::Text3D> opponentSignLabel;
    engine::Ref<engine::Text3D> playerSignLabel;
    engine::Ref<engine::GameObject> opponent;
    // By sign: the hand the opponent holds up, and its picture in the sign bubble.
    std::vector<engine::Ref<engine::GameObject>> opponentHands;
    std::vector<engine::Ref<engine::GameObject>> signIcons;
    engine::Ref<engine::GameObject> signIcon;  // the bubble; up while a round is played

    int exchangesWon = 0;
    int exchangesLost = 0;

    DuelPhase Phase() const { return phase_; }
    // The sign the opponent gives away while its tell shows, or -1.
    int ShownOpponentSign() const { return tellShowing_ ? opponentSign_ : -1; }

    // Starts the duel: the runner stops, the duel's interface and camera come up. Bound to the
    // course's duel volume by content.
    void StartDuel();

    void Frame() override;
    void WriteRunStats(nlohmann::json& run) const override;

private:
    void StartRound_();
    engine::Routine RevealIE_();
    engine::Routine AfterBlowIE_(bool playerStruck);
    engine::Routine DrawIE_();
    engine::Routine FingerSequenceIE_();
    engine::Routine OpponentFallsIE_();
    engine::Routine RunnerFallsIE_();
    engine::Routine FallIE_(engine::Transform& body);
    void EndRound_();
    void CloseDuel_();
    void ShowOpponentSign_(int sign);
    void PlayerStrikes_(int strength);
    void OpponentStrikes_();
    void Won_();
    void Lost_();
    void Label_(engine::Ref<engine::Text3D>& label, const std::string& text);
    void Message_(const std::string& text);
    UIManager* Ui_();

    engine::Ref<GameManager> gm_;
    DuelPhase phase_ = DuelPhase::Idle;
    int opponentSign_ = 0;
    bool tellShowing_ = false;
    float tellLeft_ = 0;
};

}  // namespace game
