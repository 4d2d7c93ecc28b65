#pragma once
// The bot of stack-battle levels. It taps the start overlay, then drags sideways the way a
// player does to hand soldiers from one column to the other ahead of what is coming: in `win`
// it takes its soldiers out of minus doors, crowds them into plus doors and sends one to a
// pickup on an empty side; in `lose` it sends every soldier into the nearest minus door. At the
// finish it holds the finger on the shooting area until the tower is down (`win` only).
// In boss levels `win` puts its soldiers in the lane of the next block or cylinder so they shoot
// it down (the king keeps his power for the boss) and out of a wall's lane; `lose` takes them
// out of the next block's lane, so the block reaches a hand and the king pays for it.
// `lose:columns empty` leaves the blocks alone and sends every soldier into minus doors and
// walls instead; `lose:duel lost` lets through every block the king survives and shoots the
// rest, so he meets the boss alive but weak.
//
// A human sees only what is on screen, plans doors, walls and pickups only as far ahead as a
// person looks, and changes the feed a reaction time after the scene calls for it.
//
// Adding a mechanic: give it a kind in StackThing, find its components in Survey_ and say in
// ChooseFeed what each mode wants of the columns when one is next.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/bot/Bot.h"
#include "game/bot/HumanPlayer.h"
#include "game/bot/SceneCache.h"

namespace game {
class CylinderObstacleCollider;
class ObstacleCollider;
class PlayerMovement;
class StackInfoPlayerParent;
}  // namespace game

namespace game::bot {

enum class StackLane { Left, Right };
// Target: a numbered block or cylinder to shoot down before it reaches the squad. Wall: knocks
// out the soldiers of its lane.
enum class StackThingKind { PlusDoor, MinusDoor, Pickup, Target, Wall };

// One thing in a lane, seen from the squad.
struct StackThing {
    float ahead = 0;  // along the course from the squad's rear soldiers
    StackLane lane = StackLane::Left;
    StackThingKind kind = StackThingKind::Pickup;
    int number = -1;  // what a numbered block takes from the king if it reaches a hand; -1: not one
};

// Which column the drag should feed: Left drags to the left (the right column gives).
enum class StackFeed { None, Left, Right };

class StackBot final : public LevelKindBot {
public:
    // How far ahead the next thing steers the columns.
    static constexpr float kLookAhead = 22;
    // Targets are seen from further away: soldiers must be in their lane in time to shoot them.
    static constexpr float kShootAhead = 40;
    // A wall this close to the rear soldiers is reaching the front ones.
    static constexpr float kWallNear = 12;
    // Things this close to each other along the course are judged together.
    static constexpr float kSameRow = 2;

    static bool Recognises(engine::World& world);
    static std::unique_ptr<LevelKindBot> Make();

    void Play(BotContext& context) override;
    bool Losable() const override { return losable_.value_or(false); }
    std::vector<std::string> OfferedCauses() const override { return offered_; }

    // What the bot does with the columns holding left and right soldiers, given the things
    // ahead (any order) and, for lose, the cause aimed at and the king's power; exposed for tests.
    static StackFeed ChooseFeed(const std::vector<StackThing>& things, int left, int right, BotMode mode,
                                std::string_view cause = {}, int kingPower = 0);

private:
    struct Landmark {
        engine::Ref<engine::GameObject> object;
        StackThingKind kind;
        // Its own parts that say whether it still counts and where it is met.
        engine::Ref<CylinderObstacleCollider> cylinder;
        engine::Ref<ObstacleCollider> block;
    };

    void Survey_(engine::World& world);
    void Start_(BotContext& context);
    void Steer_(BotContext& context, StackFeed feed);
    void Shoot_(BotContext& context);

    std::optional<bool> losable_;
    std::vector<std::string> offered_;
    std::string aim_;
    SceneCache scene_;
    engine::Ref<PlayerMovement> squad_;
    engine::Ref<StackInfoPlayerParent> columns_;
    std::vector<Landmark> landmarks_;
    std::vector<StackThing> things_;
    StackFeed dragging_ = StackFeed::None;
    StackFeed pressedFor_ = StackFeed::None;  // pressed this frame, to move in the next
    DelayedChoice<StackFeed> humanFeed_{StackFeed::None};  // a human's late take on the feed
    bool startTapped_ = false;
};

}  // namespace game::bot
