#pragma once
// The player bot: plays the running level through the same finger a player uses, so a machine
// can show that every level can be won and every mistake punished.
//
// It is an input source wrapped around the real one (a window, a script or nothing): every
// frame it reads the live scene and pushes raw finger events into the engine's input. It
// never calls a game component to act, so what it proves, a player can do.
//
//   win         plays to finish, taking what is worth taking on the way
//   lose        steers into what fails the run; a level where nothing can fail it reports
//               "losable": false and is played to its end
//   lose:CAUSE  plays to win except that it seeks out what ends the run with that cause
//               ("water", "eaten", ...); a level that offers no such failure is lost by any
//   human:SKILL plays to win as a person of that skill would (novice, casual or skilled;
//               casual when none is given): see HumanPlayer.h
//   idle        touches nothing
//
// The report's run says which failure causes the level offers ("failCauses").
//
// Between levels it taps the end screen's next button (or retry after a failure) while
// keepPlaying says more levels are wanted.
//
// Adding a level kind: write <Kind>Bot.h/.cpp beside RunnerBot with a LevelKindBot subclass,
// a static Recognises(world) and a Make(), and list it in kLevelKinds in Bot.cpp. Adding a
// mechanic to an existing kind: see the rule table of that kind (RunnerBot.cpp for runners).

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/scene/Object.h"
#include "game/bot/BotInput.h"
#include "game/bot/HumanPlayer.h"
#include "game/bot/Moments.h"

namespace engine {
class World;
class Input;
}  // namespace engine

namespace game {
class GameManager;
}

namespace game::bot {

enum class BotMode { Idle, Win, Lose, Human };

std::optional<BotMode> ParseBotMode(std::string_view text);
const char* BotModeName(BotMode mode);

// Every cause the game writes when a run fails; lose can aim at each.
const std::vector<std::string>& FailCauses();

// What the bot was asked to do: a mode and, for lose, the failure to aim at ("" for any), for
// human, the skill.
struct BotOrder {
    BotMode mode = BotMode::Idle;
    std::string cause;
    HumanSkill skill = HumanSkill::Casual;
};
// "win", "lose", "lose:CAUSE", "human", "human:SKILL" or "idle"; nullopt (and a line naming the
// problem) otherwise.
std::optional<BotOrder> ParseBotOrder(std::string_view text, std::string& problem);

// What a level kind's bot works with each frame. A human plays as win does, within the limits
// of its eyes and hand.
struct BotContext {
    engine::World& world;
    engine::Input& input;
    BotInput& finger;
    BotMode mode;  // Win, Lose or Idle; Human is given as Win with human set
    // lose: the failure cause to aim at; empty for any.
    std::string_view cause = {};
    HumanPlayer* human = nullptr;
};

// One level kind's way of playing. A fresh one is made for every level start.
class LevelKindBot {
public:
    virtual ~LevelKindBot() = default;
    // Every frame while the level runs (before its end is reported).
    virtual void Play(BotContext& context) = 0;
    // Whether anything in this level can fail the run; false means lose cannot, by design.
    virtual bool Losable() const = 0;
    // The failure causes something in this level can bring, sorted.
    virtual std::vector<std::string> OfferedCauses() const = 0;
};

class Bot final : public engine::InputSource {
public:
    Bot(BotOrder order, std::unique_ptr<engine::InputSource> inner);
    Bot(BotMode mode, std::unique_ptr<engine::InputSource> inner)
        : Bot(BotOrder{mode, {}, HumanSkill::Casual}, std::move(inner)) {}
    ~Bot() override;

    void Poll(engine::World& world, engine::Input& input) override;
    bool Finished() const override { return inner_ && inner_->Finished(); }

    BotMode Mode() const { return order_.mode; }
    // Asked at each end screen; the bot goes on to the next level (or the retry) while true.
    std::function<bool()> keepPlaying;

    // The bot's own part of the level's run statistics ("bot", "losable", "failCauses", "moments").
    void WriteRunStats(nlohmann::json& run) const;

private:
    void FollowLevel_(engine::World& world);
    void LeaveEndScreen_(engine::World& world, engine::Input& input);

    BotOrder order_;
    std::optional<HumanPlayer> human_;
    std::unique_ptr<engine::InputSource> inner_;
    BotInput finger_;
    engine::Ref<GameManager> level_;
    std::unique_ptr<LevelKindBot> kind_;
    bool leftEndScreen_ = false;
    Moments moments_;
};

}  // namespace game::bot
