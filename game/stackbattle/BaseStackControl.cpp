/*
 * Runs one of the two soldier columns of a squad. Started collects the soldiers, slot markers and
 * helpers; after that Frame watches the drag and hands the front soldier to the other column,
 * while PhysicsStep eases listed soldiers towards their places. A soldier handed over or newly
 * made passes through the squad's shared tempList: it must stand at the front of that list before
 * AddStackCube is called, and it joins mainStackList when its move ends. A column that grows too
 * long merges soldiers, and DestroySoldier starts a delayed check that fails the level once both
 * columns are empty.
 */
#include "game/stackbattle/BaseStackControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/level/GameManager.h"
#include "game/level/GameManagerHelper.h"
#include "game/player/PlayerMovement.h"
#include "game/stackbattle/HexInfo.h"
#include "game/stackbattle/KingController.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/PoolManager.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"
#include "game/stackbattle/StackInfoPlayerParent.h"
#include "game/ui/UIManager.h"

namespace game {

ZUVO_COMPONENT(BaseStackControl, engine::Component) {
    t.Field("mainStackCount", &BaseStackControl::mainStackCount);
    t.Field("newSoldierPrefab", &BaseStackControl::newSoldierPrefab);
    t.Field("waitTime", &BaseStackControl::waitTime);
    t.Field("handRotateTime", &BaseStackControl::handRotateTime);
    t.Field("destroyerIndex", &BaseStackControl::destroyerIndex);
    t.Field("maxSoldierCount", &BaseStackControl::maxSoldierCount);
    t.Method("HandRotate", &BaseStackControl::HandRotate);
    t.Method("SendHexToCenter", &BaseStackControl::SendHexToCenter);
    t.Method("GameFailed", &BaseStackControl::GameFailed);
}

namespace {
int HexOf(const engine::GameObject* soldier) {
    // A missing soldier or one without HexInfo counts as 0, which is below the lowest highest
    // number MergeTarget_ can use.
    const HexInfo* hex = soldier ? soldier->GetComponent<HexInfo>() : nullptr;
    return hex ? hex->HexNumber() : 0;
}
}  // namespace

BaseStackControl* BaseStackControl::Other() const {
    StackInfoPlayerParent* squad = stackInfoPlayerParent.Get();
    if (!squad) return nullptr;
    BaseStackControl* left = squad->StackControlLeft();
    // The left column gets the right one, and any other caller gets the left; the result may be
    // null.
    return left == this ? static_cast<BaseStackControl*>(squad->StackControlRight()) : left;
}

engine::Routine BaseStackControl::AfterIE(float seconds, std::function<void()> action) {
    co_await engine::Wait(seconds);
    action();
}

// Start ----------------------------------------------------------------------------------------

void BaseStackControl::Started() {
    gameManager = GameManagerHelper::Instance();
    objectManager = ObjectManager::Instance();
    engine::Transform* squad = transform().Parent();
    if (squad) {
        stackInfoPlayerParent = squad->gameObject().GetComponent<StackInfoPlayerParent>();
        // The hands are found by position, as the squad's third and fourth child, so the order of
        // its children matters.
        if (squad->ChildCount() > 3) {
            leftHandObject = &squad->GetChild(2)->gameObject();
            rightHandObject = &squad->GetChild(3)->gameObject();
        }
    }
    if (ObjectManager* registry = objectManager.Get()) {
        if (engine::GameObject* parent = registry->PlayerParent())
            playerMovement = parent->GetComponent<PlayerMovement>();
        kingObject = registry->KingObject();
        if (engine::GameObject* king = kingObject.Get()) kingController = king->GetComponent<KingController>();
    }
    // Fallback for when the registry gave no player parent or that object has no PlayerMovement.
    if (!playerMovement && squad) playerMovement = squad->gameObject().GetComponent<PlayerMovement>();
    // Overwrites the registered handRotateTime, so only waitTime sets the pace of the hand.
    handRotateTime = waitTime;
    _gameManagerZuvo = world().FindFirst<GameManager>();

    const int children = transform().ChildCount();
    if (children > 0) {
        // The last child holds the slot markers and the children before it are soldiers, so this
        // order must be kept in the scene.
        engine::Transform* slots = transform().GetChild(children - 1);
        transformForPos = &slots->gameObject();
        const int markers = slots->ChildCount();
        // With 4 children and 12 markers, the first 3 children are listed as soldiers and all 12
        // markers become slots.
        for (int k = 0; k < markers; ++k) {
            // Soldiers placed in the scene beyond the slot count are not listed.
            if (k < children - 1) mainStackList.emplace_back(&transform().GetChild(k)->gameObject());
            startTransformList.emplace_back(&slots->GetChild(k)->gameObject());
        }
        // The number of markers replaces any limit set through the registered field.
        maxSoldierCount = static_cast<float>(markers);
        // A column that starts empty takes the size of the soldiers it will receive.
        if (children > 1)
            startScale = transform().GetChild(0)->LocalScale();
        else if (newSoldierPrefab)
            startScale = newSoldierPrefab->transform().LocalScale();
    }
    // Each column lends the king one point of power.
    if (KingController* king = kingController.Get()) king->UpdateKingPowerNewSoldier(true);
    // GameFail reaches this column as well when the other one ends the level, so both play their
    // defeat.
    if (GameManagerHelper* helper = gameManager.Get()) helper->GameFail.Add(*this, [this] { GameFailed(); });
    if (engine::GameObject* hand = OwnHand()) handAnim = hand->GetComponent<engine::Animator>();
}

// Hand-over --------------------------------------------------------------------------------------

void BaseStackControl::Frame() {
    GameManagerHelper* helper = gameManager.Get();
    PlayerMovement* mover = playerMovement.Get();
    // The wait flag blocks a new hand-over until the running one has finished its pause.
    if (!helper || !helper->ExecuteGame() || !mover || wait || mainStackList.empty()) return;
    if (DragFeedsOther(mover->Diff().x)) StartRoutine(HandleIt());
}

engine::Routine BaseStackControl::HandleIt() {
    // Set before the first suspension, so that Frame cannot start a second hand-over meanwhile.
    wait = true;
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || !helper->ExecuteGame()) co_await engine::NextFrame();
    RemoveAtCube();
    if (engine::Animator* anim = handAnim.Get()) anim->SetTrigger("HandTrigger");

    engine::GameObject* hand = OwnHand();
    engine::GameObject* leftHand = leftHandObject.Get();
    if (hand && leftHand) {
        // Both columns read the left hand's tilt, so the two hands swing alike.
        const float x = leftHand->transform().LocalEulerAngles().x;
        // The tween outlives this scope, so the callback holds references it can test in case a
        // hand is destroyed during the swing.
        engine::Ref<engine::GameObject> handRef(hand), leftRef(leftHand);
        world()
            .tweens()
            .RotateEuler(hand->transform(), engine::Vec3(x, 10 * Side(), 0), handRotateTime)
            .OnComplete([this, handRef, leftRef] {
                if (!handRef || !leftRef) return;
                const float back = leftRef->transform().LocalEulerAngles().x;
                world().tweens().RotateEuler(handRef->transform(), engine::Vec3(back, 0, 0), handRotateTime);
            });
    }
    // Started makes handRotateTime equal to waitTime, so this pause covers the swing out but not
    // the swing back.
    co_await engine::Wait(waitTime);
    wait = false;
}

void BaseStackControl::RemoveAtCube() {
    BaseStackControl* other = Other();
    StackInfoPlayerParent* squad = stackInfoPlayerParent.Get();
    // Checked before anything is taken out, so a soldier does not leave this column when there is
    // nowhere to send it.
    if (!other || !squad || mainStackList.empty()) return;
    engine::GameObject* soldier = mainStackList.front().Get();
    mainStackList.erase(mainStackList.begin());
    if (!soldier) return;
    // AddStackCube takes the front entry of tempList, so the soldier must be inserted there before
    // the call at the end.
    squad->tempList.insert(squad->tempList.begin(), engine::Ref<engine::GameObject>(soldier));
    // The world position is kept, so the soldier moves on from where it stands; its local position
    // is from now on relative to the other column.
    soldier->transform().SetParent(&other->transform(), true);
    other->AddStackCube(false);
}

// Moves the front soldier of tempList into this column and lists it when the move completes. The
// soldier must already be a child of this column, because the move uses local coordinates. The
// entry in tempList is read but not removed.
void BaseStackControl::AddStackCube(bool /*isNewSoldier*/) {
    StackInfoPlayerParent* squad = stackInfoPlayerParent.Get();
    if (!squad || squad->tempList.empty()) return;
    engine::GameObject* soldier = squad->tempList.front().Get();
    if (!soldier) return;
    engine::Transform& t = soldier->transform();
    engine::Ref<engine::GameObject> received(soldier);
    auto& tweens = world().tweens();
    // In flight the soldier belongs to neither column.
    tweens
        .MoveLocal(t, engine::Vec3(1.5f * Side(), t.LocalPosition().y, transform().LocalPosition().z - 1),
                   kReceiveTime)
        .OnComplete([this, received] {
            if (!received) return;
            mainStackList.insert(mainStackList.begin(), received);
            // Holds the index of the last soldier rather than the count: 6 listed soldiers give 5.
            mainStackCount = SoldierCount() - 1;
            // Checked on landing because a soldier in flight is not counted yet.
            if (SoldierCount() > kMergeCount) StartRoutine(MergeCheckIE());
        });
    // The soldier swells to one and a half times its size during the move, then shrinks back in a
    // second tween of the same length.
    tweens.Scale(t, startScale * 1.5f, kReceiveTime).OnComplete([this, received] {
        if (received) world().tweens().Scale(received->transform(), startScale, kReceiveTime);
    });
}

engine::Routine BaseStackControl::MergeCheckIE() {
    co_await engine::Wait(kMergeCheckDelay);
    // A soldier taken away in the meantime makes the merge unnecessary.
    if (SoldierCount() > kMergeCount) HexNumberUp(true, nullptr);
}

// Placement ---------------------------------------------------------------------------------------

void BaseStackControl::PhysicsStep() {
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || !helper->ExecuteGame()) return;
    // Places at most as many soldiers as there are list entries, markers and allowed indexes;
    // kMaxPlacedIndex is an index, hence the + 1.
    const int placed =
        std::min(SoldierCount(), std::min(kMaxPlacedIndex + 1, static_cast<int>(startTransformList.size())));
    for (int i = 0; i < placed; ++i) {
        engine::GameObject* soldier = mainStackList[static_cast<size_t>(i)].Get();
        engine::GameObject* marker = startTransformList[static_cast<size_t>(i)].Get();
        if (!soldier || !marker) continue;
        const engine::Vec3 slot = marker->transform().LocalPosition();
        // Only x and y come from the marker. Depth is the index times kSoldierSpacing, so the
        // soldiers close up when one in front leaves.
        stackNewPos = engine::Vec3(slot.x, slot.y, kSoldierSpacing * static_cast<float>(i));
        engine::Transform& t = soldier->transform();
        // Covers a fixed share of the remaining distance each step: with a share of 0.5, a gap of
        // 4 shrinks to 2 and then to 1.
        t.SetLocalPosition(t.LocalPosition() + (stackNewPos - t.LocalPosition()) * kPlacementApproach);
    }
}

// Growth and merge --------------------------------------------------------------------------------

void BaseStackControl::HexNumberUp(bool isDestroy, engine::GameObject* /*newHex*/) {
    const int count = SoldierCount();
    // Below kMergeCount the column grows by one soldier instead of merging. With 2 soldiers
    // listed, the new one takes marker 2, the third slot.
    if (count < kMergeCount) {
        engine::GameObject* prefab = newSoldierPrefab.Get();
        if (!prefab || count >= static_cast<int>(startTransformList.size())) return;
        engine::GameObject& made =
            world().Instantiate(*prefab, transform().Position(), transform().Rotation(), &gameObject());
        if (engine::GameObject* marker = startTransformList[static_cast<size_t>(count)].Get())
            made.transform().SetLocalPosition(marker->transform().LocalPosition());
        mainStackList.emplace_back(&made);
        return;
    }
    // From here on the column is long enough to merge: the chosen soldier is upgraded, and with
    // isDestroy the one in front of it is removed, which shortens the list by one.
    const int target = MergeTarget_();
    engine::GameObject* upgraded = mainStackList[static_cast<size_t>(target)].Get();
    if (HexInfo* hex = upgraded ? upgraded->GetComponent<HexInfo>() : nullptr) hex->HexUpgrade();
    ++merges;
    if (isDestroy && target > 0) {
        // The neighbour is looked up before DestroySoldier changes the list, while target still
        // matches its position.
        engine::GameObject* merged = mainStackList[static_cast<size_t>(target - 1)].Get();
        if (merged) {
            merged->SetActive(false);
            DestroySoldier(merged);
        }
    }
}

// The last soldier when soldier 1 holds the highest number, else the last one below it.
int BaseStackControl::MergeTarget_() const {
    // Numbers 3, 1, 2, 3 give a highest of 3. Soldier 1 does not hold it, so the search from the
    // back passes index 3 and returns index 2.
    int highest = 1;
    for (const auto& soldier : mainStackList) highest = std::max(highest, HexOf(soldier.Get()));
    const int last = SoldierCount() - 1;
    // Reads index 1, so the list must hold at least two soldiers.
    const bool secondIsHighest = HexOf(mainStackList[1].Get()) == highest;
    for (int t = last; t >= 0; --t) {
        if (HexOf(mainStackList[static_cast<size_t>(t)].Get()) < highest) return t;
        if (t > 0 && secondIsHighest && HexOf(mainStackList[static_cast<size_t>(t - 1)].Get()) <= highest)
            return t;
    }
    return last;
}

void BaseStackControl::GetNewSoldier(engine::GameObject* /*newTransform*/) {
    engine::GameObject* prefab = newSoldierPrefab.Get();
    StackInfoPlayerParent* squad = stackInfoPlayerParent.Get();
    // Stops one short of the limit: with 12 markers, a column of 11 listed soldiers gets no new
    // one.
    if (!prefab || !squad || static_cast<float>(SoldierCount()) >= maxSoldierCount - 1) return;
    const engine::Vec3 ahead = transform().Position() + engine::Vec3(0, 0, kNewSoldierAhead);
    engine::GameObject& made = world().Instantiate(*prefab, ahead, transform().Rotation(), &gameObject());
    // Uses the same route as a hand-over, so the new soldier is listed, scaled and checked for a
    // merge when it arrives.
    squad->tempList.insert(squad->tempList.begin(), engine::Ref<engine::GameObject>(&made));
    AddStackCube(true);
}

// Loss --------------------------------------------------------------------------------------------

void BaseStackControl::RemoveFromList(engine::GameObject* soldier) {
    std::erase_if(mainStackList,
                  [soldier](const engine::Ref<engine::GameObject>& s) { return s.Get() == soldier; });
}

void BaseStackControl::DestroySoldier(engine::GameObject* destroyObject) {
    if (!destroyObject) return;
    // Detached and unlisted before it is destroyed, so neither the children nor the list of this
    // column still hold the soldier.
    destroyObject->transform().SetParent(nullptr, true);
    RemoveFromList(destroyObject);
    world().Destroy(*destroyObject);
    StartRoutine(EmptyCheckIE());
}

engine::Routine BaseStackControl::EmptyCheckIE() {
    co_await engine::Wait(kEmptyCheckDelay);
    BaseStackControl* other = Other();
    // Both lists are read after the delay, so a soldier that lands in the meantime keeps the level
    // going.
    if (!mainStackList.empty() || (other && !other->mainStackList.empty())) co_return;
    GameManagerHelper* helper = gameManager.Get();
    // Both columns may run this check for the same loss: only the first one ends the level.
    if (!helper || helper->IsGameFinish()) co_return;
    if (PlayerMovement* mover = playerMovement.Get()) mover->StopRun();
    GameManager* manager = _gameManagerZuvo.Get();
    // Noted before GameFail runs its listeners, so the cause is already recorded when they react.
    if (manager) manager->NoteEndCause("columns empty");
    helper->GameFail.Invoke();
    if (manager && manager->_gameUIManager) manager->_gameUIManager->GameOver(0);
}

void BaseStackControl::HandRotate() {
    engine::GameObject* hand = OwnHand();
    if (!hand) return;
    engine::Ref<engine::GameObject> handRef(hand);
    // Each of the two turns takes four times waitTime: 0.25 gives 1 second for each turn and 2 in
    // total.
    const float swing = waitTime * 4;
    world()
        .tweens()
        .RotateEuler(hand->transform(), engine::Vec3(0, -10 * Side(), 0), swing)
        .OnComplete([this, handRef, swing] {
            if (handRef)
                world().tweens().RotateEuler(handRef->transform(), engine::Vec3(0, -45 * Side(), 0), swing);
        });
}

// Plays the defeat of this column: the soldiers move up to the squad, their pools are hidden and
// they turn after a short delay. The list itself is left as it is, because CryIE reads it later.
void BaseStackControl::GameFailed() {
    engine::GameObject* squad = transform().Parent() ? &transform().Parent()->gameObject() : nullptr;
    for (const auto& ref : mainStackList) {
        engine::GameObject* soldier = ref.Get();
        if (!soldier) continue;
        soldier->transform().SetParent(squad ? &squad->transform() : nullptr, true);
        for (PoolManager* pool : soldier->GetComponentsInChildren<PoolManager>(true))
            pool->gameObject().SetActive(false);
        if (auto* anim = soldier->GetComponent<engine::Animator>()) anim->SetInteger("Status", 1);
        world()
            .tweens()
            .RotateLocalEuler(soldier->transform(), engine::Vec3(0, 150 * Side(), 0), 1)
            .SetDelay(0.5f);
    }
    StartRoutine(CryIE());
}

engine::Routine BaseStackControl::CryIE() {
    co_await engine::Wait(0.5f);
    ObjectManager* registry = objectManager.Get();
    engine::GameObject* cry = registry ? registry->CryParticle() : nullptr;
    // An empty column shows no effect, even if the other one still has soldiers.
    if (mainStackList.empty() || !cry) co_return;
    engine::GameObject& made = world().Instantiate(*cry, &gameObject());
    made.transform().SetPosition(made.transform().Position() + engine::Vec3(-1.0f * Side(), 2, 0));
}

void BaseStackControl::WriteRunStats(nlohmann::json& run) const {
    run[StatsName()] = SoldierCount();
    // Adds to what is already in the record, so the columns share one total: 2 merges written
    // first and 3 added by the next give 5. The soldier count has its own key from StatsName.
    run["merges"] = run.value("merges", 0) + merges;
}

}  // namespace game
