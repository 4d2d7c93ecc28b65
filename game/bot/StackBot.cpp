#include "game/bot/StackBot.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameManagerHelper.h"
#include "game/player/Collectible.h"
#include "game/player/DoorCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/stackbattle/CylinderObstacleCollider.h"
#include "game/stackbattle/CylinderOld.h"
#include "game/stackbattle/EnemyCollider.h"
#include "game/stackbattle/HexInfo.h"
#include "game/stackbattle/KingController.h"
#include "game/stackbattle/NewObstacleCollider.h"
#include "game/stackbattle/ObstacleCollider.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"
#include "game/stackbattle/StackInfoPlayerParent.h"
#include "game/stackbattle/TapToShoot.h"
#include "game/ui/CanvasManager.h"

namespace game::bot {

namespace {

// Finger travel of a drag: well past the columns' threshold on any screen.
constexpr float kDragPixels = 160;
// Where the finger goes down to drag: the middle of the screen, a little below centre.
constexpr float kFingerHeight = 0.4f;

StackFeed Toward(StackLane lane) {
    return lane == StackLane::Left ? StackFeed::Left : StackFeed::Right;
}

StackLane Opposite(StackLane lane) {
    return lane == StackLane::Left ? StackLane::Right : StackLane::Left;
}

// Near enough ahead to count; targets from further off, since the guns reach them first.
bool InSight(const StackThing& t) {
    const float reach = t.kind == StackThingKind::Target ? StackBot::kShootAhead : StackBot::kLookAhead;
    return t.ahead >= 0 && t.ahead <= reach;
}

// The press point that reaches an interface element, or nothing while something covers it.
std::optional<engine::Vec2> PressPointOf(engine::World& world, const engine::GameObject& element) {
    const engine::Vec2 centre = engine::ScreenRectOf(element).Center();
    engine::Vec2 inside(std::clamp(centre.x, 1.0f, static_cast<float>(world.ScreenWidth() - 1)),
                        std::clamp(centre.y, 1.0f, static_cast<float>(world.ScreenHeight() - 1)));
    if (world.events().PressTargetAt(inside) != &element) return std::nullopt;
    return inside;
}

}  // namespace

// Choosing ---------------------------------------------------------------------------------------

StackFeed StackBot::ChooseFeed(const std::vector<StackThing>& things, int left, int right, BotMode mode,
                               std::string_view cause, int kingPower) {
    auto isAhead = [](const StackThing& t) { return InSight(t); };
    auto count = [&](StackLane lane) { return lane == StackLane::Left ? left : right; };
    // The nearest thing ahead of a kind (any kind when kind is empty).
    auto nearest = [&](std::optional<StackThingKind> kind) {
        const StackThing* best = nullptr;
        for (const StackThing& t : things)
            if (isAhead(t) && (!kind || t.kind == *kind) && (!best || t.ahead < best->ahead)) best = &t;
        return best;
    };
    if (mode == BotMode::Lose && cause == "columns empty") {
        // Into the next wall or minus door, whatever the blocks do.
        const StackThing* loss = nullptr;
        for (const StackThing& t : things)
            if (isAhead(t) && (t.kind == StackThingKind::Wall || t.kind == StackThingKind::MinusDoor) &&
                (!loss || t.ahead < loss->ahead))
                loss = &t;
        if (!loss) return StackFeed::None;
        return count(Opposite(loss->lane)) > 0 ? Toward(loss->lane) : StackFeed::None;
    }
    if (mode == BotMode::Lose && cause == "duel lost") {
        const StackThing* target = nearest(StackThingKind::Target);
        const bool survived = target && target->number >= 0 && target->number < kingPower;
        return ChooseFeed(things, left, right, survived ? BotMode::Lose : BotMode::Win);
    }
    if (mode == BotMode::Lose) {
        // The nearest block standing alone in its lane is let through to a hand; the soldiers
        // keep out of walls on the way, so the blocks rather than the walls decide.
        const StackThing* target = nearest(StackThingKind::Target);
        const StackThing* wall = nearest(StackThingKind::Wall);
        if (wall && (wall->ahead < kWallNear || !target || wall->ahead < target->ahead))
            return count(wall->lane) > 0 ? Toward(Opposite(wall->lane)) : StackFeed::None;
        if (target) {
            const bool both = std::any_of(things.begin(), things.end(), [&](const StackThing& t) {
                return isAhead(t) && t.kind == StackThingKind::Target && t.lane != target->lane &&
                       t.ahead <= target->ahead + kSameRow;
            });
            if (!both) return count(target->lane) > 0 ? Toward(Opposite(target->lane)) : StackFeed::None;
        }
        // The nearest minus door takes everything.
        const StackThing* door = nearest(StackThingKind::MinusDoor);
        if (!door) return StackFeed::None;
        const int elsewhere = door->lane == StackLane::Left ? right : left;
        return elsewhere > 0 ? Toward(door->lane) : StackFeed::None;
    }
    const StackThing* first = nearest(std::nullopt);
    if (mode != BotMode::Win || !first) return StackFeed::None;

    // Only the next row of things decides.
    const float rowEnd = first->ahead + kSameRow;
    auto rowHas = [&](StackLane lane, StackThingKind kind) {
        return std::any_of(things.begin(), things.end(), [&](const StackThing& t) {
            return isAhead(t) && t.ahead <= rowEnd && t.lane == lane && t.kind == kind;
        });
    };

    for (StackLane lane : {StackLane::Left, StackLane::Right}) {
        const StackLane other = Opposite(lane);
        // Out of a wall's lane, then onto the next target.
        if (rowHas(lane, StackThingKind::Wall) && !rowHas(other, StackThingKind::Wall))
            return count(lane) > 0 ? Toward(other) : StackFeed::None;
    }
    for (StackLane lane : {StackLane::Left, StackLane::Right}) {
        const StackLane other = Opposite(lane);
        if (rowHas(lane, StackThingKind::Target) && !rowHas(other, StackThingKind::Target))
            return count(other) > 0 ? Toward(lane) : StackFeed::None;
    }

    for (StackLane lane : {StackLane::Left, StackLane::Right}) {
        const StackLane other = Opposite(lane);
        // Out of a minus door, unless the other side is no better.
        if (rowHas(lane, StackThingKind::MinusDoor) && !rowHas(other, StackThingKind::MinusDoor))
            return count(lane) > 0 ? Toward(other) : StackFeed::None;
    }
    for (StackLane lane : {StackLane::Left, StackLane::Right}) {
        const StackLane other = Opposite(lane);
        // Into a plus door the other side does not have.
        if (rowHas(lane, StackThingKind::PlusDoor) && !rowHas(other, StackThingKind::PlusDoor))
            return count(other) > 0 ? Toward(lane) : StackFeed::None;
    }
    for (StackLane lane : {StackLane::Left, StackLane::Right}) {
        // One soldier is enough to take a pickup.
        if (rowHas(lane, StackThingKind::Pickup) && count(lane) == 0 && count(Opposite(lane)) > 1)
            return Toward(lane);
    }
    return StackFeed::None;
}

// Playing ----------------------------------------------------------------------------------------

bool StackBot::Recognises(engine::World& world) {
    return world.FindFirst<GameManagerHelper>() && world.FindFirst<PlayerMovement>();
}

std::unique_ptr<LevelKindBot> StackBot::Make() {
    return std::make_unique<StackBot>();
}

void StackBot::Play(BotContext& context) {
    engine::World& world = context.world;
    GameManagerHelper* helper = GameManagerHelper::Instance();
    if (!squad_) squad_ = scene_.First<PlayerMovement>(world);
    PlayerMovement* squad = squad_.Get();
    if (!helper || !squad) return;
    if (!columns_) columns_ = squad->GetComponent<StackInfoPlayerParent>();
    if (!losable_) {
        Survey_(world);
        // A cause the level does not offer is no aim: any failure will do.
        if (std::find(offered_.begin(), offered_.end(), context.cause) != offered_.end())
            aim_ = context.cause;
    }
    if (!helper->IsGameStarted()) {
        Start_(context);
        return;
    }
    if (helper->ExecuteGame()) {
        const StackInfoPlayerParent* columns = columns_.Get();
        const StackControlLeft* left = columns ? columns->StackControlLeft() : nullptr;
        const StackControlRight* right = columns ? columns->StackControlRight() : nullptr;
        if (!left || !right) return;
        things_.clear();
        const float rear = squad->transform().Position().z;
        // A person plans doors, walls and pickups a moment ahead, not the whole screen; a block
        // coming head on, with the shots flying at it, draws the eye from as far as the guns reach.
        const float planAhead =
            context.human ? LookAheadAt(context.human->Traits(), squad->PlayerSpeed()) : kLookAhead;
        for (const Landmark& mark : landmarks_) {
            // A pickup taken is gone.
            const engine::GameObject* o = mark.object.Get();
            if (!o) continue;
            // A felled block is switched off, a felled cylinder marked.
            if (!o->ActiveInHierarchy()) continue;
            if (const CylinderObstacleCollider* cylinder = mark.cylinder.Get(); cylinder && cylinder->isDied) continue;
            engine::Vec3 p = o->transform().Position();
            if (context.human && !context.human->Sees(p)) continue;
            // A sliding boss block is met in the lane it is heading for.
            const ObstacleCollider* block = mark.block.Get();
            if (block && block->isBoosAcitve) p.x = block->SlideToX();
            // What is out of sight plays no part in the choice.
            const StackThing thing{p.z - rear, p.x < HexInfo::kLeftSideX ? StackLane::Left : StackLane::Right,
                                   mark.kind, block ? block->index : -1};
            if (!InSight(thing)) continue;
            if (thing.kind != StackThingKind::Target && thing.ahead > planAhead) continue;
            things_.push_back(thing);
        }
        const KingController* king = scene_.First<KingController>(world);
        StackFeed feed = ChooseFeed(things_, left->SoldierCount(), right->SoldierCount(), context.mode, aim_,
                                    king ? king->KingPower() : 0);
        if (context.human) feed = humanFeed_.Update(world.time().UnscaledTime(), feed, *context.human);
        Steer_(context, feed);
        return;
    }
    // The steering finger comes up first; the shot is a fresh press in a later frame.
    if (dragging_ != StackFeed::None || pressedFor_ != StackFeed::None) {
        Steer_(context, StackFeed::None);
        return;
    }
    if (context.mode == BotMode::Win) Shoot_(context);
}

// Doors and pickups stand still, so the level is read once.
void StackBot::Survey_(engine::World& world) {
    auto mark = [&](const engine::Component& c, StackThingKind kind) {
        landmarks_.push_back({&c.gameObject(), kind, c.GetComponent<CylinderObstacleCollider>(),
                              c.GetComponent<ObstacleCollider>()});
    };
    bool minus = false;
    for (const DoorCollider* door : world.FindAll<DoorCollider>(true)) {
        minus = minus || !door->doorIsPlus;
        mark(*door, door->doorIsPlus ? StackThingKind::PlusDoor : StackThingKind::MinusDoor);
    }
    for (const Collectible* pickup : world.FindAll<Collectible>(true)) mark(*pickup, StackThingKind::Pickup);
    for (const ObstacleCollider* block : world.FindAll<ObstacleCollider>(true)) mark(*block, StackThingKind::Target);
    for (const CylinderObstacleCollider* cylinder : world.FindAll<CylinderObstacleCollider>(true))
        mark(*cylinder, StackThingKind::Target);
    for (const CylinderOld* cylinder : world.FindAll<CylinderOld>(true)) mark(*cylinder, StackThingKind::Target);
    for (const NewObstacleCollider* wall : world.FindAll<NewObstacleCollider>(true)) mark(*wall, StackThingKind::Wall);
    // A block let through costs the king power; a wall costs soldiers; a king weaker than the boss
    // loses their duel.
    const bool blocks = world.FindFirst<ObstacleCollider>(true);
    const bool walls = world.FindFirst<NewObstacleCollider>(true);
    losable_ = minus || blocks || walls;
    if (minus || walls) offered_.push_back("columns empty");
    if (world.FindFirst<EnemyCollider>(true)) offered_.push_back("duel lost");
    if (blocks) offered_.push_back("king down");
}

void StackBot::Start_(BotContext& context) {
    if (startTapped_ || context.finger.Tapping()) return;
    const CanvasManager* overlay = scene_.First<CanvasManager>(context.world);
    if (!overlay) return;
    if (const auto point = PressPointOf(context.world, overlay->gameObject())) {
        context.finger.Tap(context.input, *point);
        startTapped_ = true;
    }
}

// A drag is held as long as the wanted feed stays the same; a change lifts the finger first,
// since the columns measure the drag from where it went down. The finger goes down in one frame
// and moves in the next, so the press point is where it touched.
void StackBot::Steer_(BotContext& context, StackFeed feed) {
    if (context.finger.Tapping()) return;
    if (pressedFor_ != StackFeed::None) {
        const engine::Vec2 start = context.finger.Position();
        context.finger.MoveTo(
            context.input,
            start + engine::Vec2(pressedFor_ == StackFeed::Left ? -kDragPixels : kDragPixels, 0));
        dragging_ = pressedFor_;
        pressedFor_ = StackFeed::None;
        return;
    }
    if (feed == dragging_) return;
    if (context.finger.IsDown()) {
        context.finger.Release(context.input);
        dragging_ = StackFeed::None;
        return;
    }
    if (feed == StackFeed::None) return;
    const engine::Vec2 start(context.world.ScreenWidth() * 0.5f,
                             context.world.ScreenHeight() * kFingerHeight);
    context.finger.Press(context.input, start);
    pressedFor_ = feed;
}

// Hold the finger on the shooting area once the finale shows it.
void StackBot::Shoot_(BotContext& context) {
    if (context.finger.IsDown() || context.finger.Tapping()) return;
    const TapToShoot* area = scene_.First<TapToShoot>(context.world);
    if (!area) return;
    if (const auto point = PressPointOf(context.world, area->gameObject()))
        context.finger.Press(context.input, *point);
}

}  // namespace game::bot
