#pragma once
// The player bot: plays the running level through the same finger a player uses, so a machine
// can show that every level can be won and every mistake punished.
//
// It is an input source wrapped around the real one (a window, a script or nothing): every
// frame it reads the live scene and pushes raw finger events into the engine's input. It
// never calls a game component to act, so what it proves, a player can do.
//
//   win   plays to finish, taking what is worth taking on the way
//   lose  steers into what fails the run; a level where nothing can fail it reports
//         "losable": false and is played to its end
//   idle  touches nothing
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
#include <string_view>

#include "engine/input/InputSource.h"
#include "engine/scene/Object.h"
#include "game/bot/BotInput.h"

namespace engine {
class World;
class Input;
}  // namespace engine

namespace game {
class GameManager;
}

namespace game::bot {

enum class BotMode { Idle, Win, Lose };

std::optional<BotMode> ParseBotMode(std::string_view text);
const char* BotModeName(BotMode mode);

// What a level kind's bot works with each frame.
struct BotContext {
    engine::World& world;
    engine::Input& input;
    BotInput& finger;
    BotMode mode;
};

// One level kind's way of playing. A fresh one is made for every level start.
class LevelKindBot {
public:
    virtual ~LevelKindBot() = default;
    // Every frame while the level runs (before its end is reported).
    virtual void Play(BotContext& context) = 0;
    // Whether anything in this level can fail the run; false means lose cannot, by design.
    virtual bool Losable() const = 0;
};

class Bot final : public engine::InputSource {
public:
    Bot(BotMode mode, std::unique_ptr<engine::InputSource> inner);
    ~Bot() override;

    void Poll(engine::World& world, engine::Input& input) override;
    bool Finished() const override { return inner_ && inner_->Finished(); }

    BotMode Mode() const { return mode_; }
    // Asked at each end screen; the bot goes on to the next level (or the retry) while true.
    std::function<bool()> keepPlaying;

    // The bot's own part of the level's run statistics ("bot", "losable").
    void WriteRunStats(nlohmann::json& run) const;

private:
    void FollowLevel_(engine::World& world);
    void LeaveEndScreen_(engine::World& world, engine::Input& input);

    BotMode mode_;
    std::unique_ptr<engine::InputSource> inner_;
    BotInput finger_;
    engine::Ref<GameManager> level_;
    std::unique_ptr<LevelKindBot> kind_;
    bool leftEndScreen_ = false;
};

}  // namespace game::bot
