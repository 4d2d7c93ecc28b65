#pragma once
// The bot of runner levels that end in a finish section: it runs the course as RunnerBot does,
// then plays the finish through the same finger.
//
//   multiplier finish  lifts the finger, puts it on the joystick and steers the leading UFO to
//                      the nearest target it can still reach; the finish cannot be lost (every
//                      UFO leaves at a target or at the lane's end), so lose flies straight.
//   duel               reads the opponent's tell and taps the option that beats it (lose: the
//                      one that loses to it), and stops the needle inside the strong zone.
//
// A human sees only the targets on screen and steers the stick a reaction time late; it reads
// the tell once it has been shown long enough and answers, and stops the needle, a reaction
// time after it saw the moment to.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/bot/Bot.h"
#include "game/bot/HumanPlayer.h"
#include "game/bot/RunnerBot.h"
#include "game/bot/SceneCache.h"

namespace game {
class X1X2GameController;
class DuelController;
}  // namespace game

namespace game::bot {

class FinishBot final : public LevelKindBot {
public:
    static bool Recognises(engine::World& world);
    static std::unique_ptr<LevelKindBot> Make();

    void Play(BotContext& context) override;
    // A duel can be lost; the multiplier finish cannot, so such a level is as losable as its run.
    bool Losable() const override;
    std::vector<std::string> OfferedCauses() const override;

    // Stick deflection (-1..1 per axis) that brings the flock from lead to aim; exposed for tests.
    static engine::Vec2 Steer(const engine::Vec3& lead, const engine::Vec3& aim);
    // Whether a target is still reachable from the lead UFO, which moves sidePerForward units
    // sideways (at full deflection) per unit forward.
    static bool Reachable(const engine::Vec3& lead, const engine::Vec3& aim, float sidePerForward = 1);

private:
    void PlayFlock_(BotContext& context, X1X2GameController& flock);
    void PlayDuel_(BotContext& context, DuelController& duel);

    RunnerBot runner_;
    SceneCache scene_;
    bool duelLevel_ = false;
    bool onStick_ = false;
    engine::Vec2 stickCentre_{0, 0};
    int answeredSign_ = -1;  // the tell already answered this round
    // A human's late takes on the stick, the answer (-1: none yet) and the stop (true: now).
    DelayedChoice<engine::Vec2> humanStick_{engine::Vec2(0, 0)};
    DelayedChoice<int> humanAnswer_{-1};
    DelayedChoice<bool> humanStop_{false};
    SightTimer tellShown_;
};

}  // namespace game::bot
