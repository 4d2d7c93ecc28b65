#include "game/bot/Bot.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/FinishBot.h"
#include "game/bot/RunnerBot.h"
#include "game/bot/StackBot.h"
#include "game/level/GameManager.h"
#include "game/ui/UIManager.h"

namespace game::bot {

namespace {

// The level kinds the bot can play, asked in order; the first that recognises the running
// level plays it.
struct LevelKind {
    bool (*recognises)(engine::World&);
    std::unique_ptr<LevelKindBot> (*make)();
};

const LevelKind kLevelKinds[] = {
    {&StackBot::Recognises, &StackBot::Make},
    {&FinishBot::Recognises, &FinishBot::Make},
    {&RunnerBot::Recognises, &RunnerBot::Make},
};

// The end screens' ways on, by the handler their button is bound to, in the order tried. After
// a failure the retry shows once the offers are turned down ("No thanks"); the bot takes no
// offer, so its runs measure the level alone.
struct EndScreenButton {
    const char* handler;
    bool leavesScreen;  // the way on to the next level or the retry
};
constexpr EndScreenButton kAfterWin[] = {{"NextLevelBtn", true}, {"OpenChest", false}};
constexpr EndScreenButton kAfterFailure[] = {{"RestartBtn", true}, {"ContinueBtn", false}};

bool BoundTo(const engine::Button& button, std::string_view handler) {
    for (const auto& call : button.onClick.calls)
        if (call.method == handler) return true;
    return false;
}

// The shown, interactable button bound to handler whose centre a finger would really press,
// or null while none is (the panel is still coming in, or something covers it).
engine::Button* PressableButton(engine::World& world, std::string_view handler, engine::Vec2& centre) {
    for (engine::Button* button : world.FindAll<engine::Button>()) {
        if (!BoundTo(*button, handler) || !button->IsInteractable()) continue;
        centre = engine::ScreenRectOf(button->gameObject()).Center();
        if (world.events().PressTargetAt(centre) == &button->gameObject()) return button;
    }
    return nullptr;
}

}  // namespace

std::optional<BotMode> ParseBotMode(std::string_view text) {
    if (text == "win") return BotMode::Win;
    if (text == "lose") return BotMode::Lose;
    if (text == "idle") return BotMode::Idle;
    if (text == "human") return BotMode::Human;
    return std::nullopt;
}

const std::vector<std::string>& FailCauses() {
    static const std::vector<std::string> causes = {"smashed",       "fell",        "water",
                                                    "unpinned",      "chain empty", "eaten",
                                                    "columns empty", "king down",   "duel lost"};
    return causes;
}

std::optional<BotOrder> ParseBotOrder(std::string_view text, std::string& problem) {
    const size_t colon = text.find(':');
    BotOrder order;
    const auto mode = ParseBotMode(text.substr(0, colon));
    if (!mode) {
        problem =
            "expected win, lose, lose:CAUSE, human, human:SKILL or idle, got \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    order.mode = *mode;
    if (colon == std::string_view::npos) return order;
    const std::string_view argument = text.substr(colon + 1);
    if (order.mode == BotMode::Human) {
        const auto skill = ParseHumanSkill(argument);
        if (!skill) {
            problem = "a human is novice, casual or skilled; got \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        order.skill = *skill;
        return order;
    }
    order.cause = std::string(argument);
    if (order.mode != BotMode::Lose) {
        problem = "only lose and human take something after \":\"; got \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    const auto& known = FailCauses();
    if (std::find(known.begin(), known.end(), order.cause) == known.end()) {
        problem = "lose aims at";
        for (size_t i = 0; i < known.size(); ++i)
            problem += (i == 0 ? " " : i + 1 == known.size() ? " or " : ", ") + known[i];
        problem += "; got \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    return order;
}

const char* BotModeName(BotMode mode) {
    switch (mode) {
        case BotMode::Win:
            return "win";
        case BotMode::Lose:
            return "lose";
        case BotMode::Human:
            return "human";
        case BotMode::Idle:
            break;
    }
    return "idle";
}

Bot::Bot(BotOrder order, std::unique_ptr<engine::InputSource> inner)
    : order_(std::move(order)), inner_(std::move(inner)) {}

Bot::~Bot() = default;

void Bot::Poll(engine::World& world, engine::Input& input) {
    if (inner_) inner_->Poll(world, input);
    finger_.BeginFrame(input);
    FollowLevel_(world);
    moments_.Look(world);
    if (order_.mode == BotMode::Idle) return;
    GameManager* level = level_.Get();
    if (!level) return;
    // A fresh level keeps the previous level's end in the run record until it has started, so
    // the level's own flag says whether its end has come.
    if (level->levelFinished) {
        finger_.Release(input);
        if (world.runRecord().levelEnded) LeaveEndScreen_(world, input);
        return;
    }
    if (!kind_) {
        for (const LevelKind& k : kLevelKinds)
            if (k.recognises(world)) {
                kind_ = k.make();
                break;
            }
    }
    if (!kind_) return;
    BotContext context{world, input, finger_, order_.mode, order_.cause};
    if (order_.mode == BotMode::Human) {
        if (!human_) human_.emplace(order_.skill, world.Config().seed);
        human_->Look(world);
        context.mode = BotMode::Win;
        context.human = &*human_;
    }
    kind_->Play(context);
}

// A new game manager is a new level (the next one or a retry): start afresh.
void Bot::FollowLevel_(engine::World& world) {
    if (level_) return;
    GameManager* found = world.FindFirst<GameManager>();
    if (!found) return;
    level_ = found;
    kind_.reset();
    moments_.Clear();
    leftEndScreen_ = false;
}

void Bot::LeaveEndScreen_(engine::World& world, engine::Input& input) {
    if (leftEndScreen_ || finger_.Tapping() || !keepPlaying || !keepPlaying()) return;
    const bool won = world.runRecord().outcome == "completed";
    engine::Vec2 centre;
    for (const EndScreenButton& button : won ? std::span<const EndScreenButton>(kAfterWin)
                                             : std::span<const EndScreenButton>(kAfterFailure)) {
        if (!PressableButton(world, button.handler, centre)) continue;
        finger_.Tap(input, centre);
        // With three keys banked, NEXT opens the reward chest first; its own NEXT leaves.
        const UIManager* ui = world.FindFirst<UIManager>();
        leftEndScreen_ = button.leavesScreen && !(ui && ui->ChestDue());
        return;
    }
}

void Bot::WriteRunStats(nlohmann::json& run) const {
    std::string bot = BotModeName(order_.mode);
    if (order_.mode == BotMode::Human) bot += std::string(":") + HumanSkillName(order_.skill);
    if (!order_.cause.empty()) bot += ":" + order_.cause;
    run["bot"] = bot;
    moments_.Write(run);
    if (!kind_) return;
    run["losable"] = kind_->Losable();
    run["failCauses"] = kind_->OfferedCauses();
}

}  // namespace game::bot
