#pragma once
// One of the squad's two columns of soldiers, on either side of the king. Dragging sideways
// hands soldiers over one at a time toward the side dragged to; pickups and shot-down obstacles
// grow a column, a column over eight soldiers merges two of them into a higher hex, obstacles
// and minus doors take soldiers away, and when both columns are empty the level is lost. At
// the finish line the soldiers line up for the shooting finale (the right column does that).
//
// The twins StackControlLeft and StackControlRight differ only in their side: which way the
// drag feeds them, which hand they swing, the signs of their moves and their finish-line step.
//
// Each column object's children are its soldiers followed by the slot holder, whose children
// mark where soldier k rests; their count is the column's capacity. The squad's children 2
// and 3 are the left and right hands.

#include <functional>
#include <vector>

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/level/RunStats.h"

namespace engine {
class Animator;
}

namespace game {

class GameManager;
class GameManagerHelper;
class KingController;
class ObjectManager;
class PlayerMovement;
class StackInfoPlayerParent;

class BaseStackControl : public engine::Component, public RunStatsSource {
public:
    // Soldiers past this index are not placed and make a receiving column merge.
    static constexpr int kMaxPlacedIndex = 7;
    static constexpr int kMergeCount = 8;
    static constexpr float kHandOverThreshold = 0.2f;
    static constexpr float kSoldierSpacing = 1.45f;
    static constexpr float kPlacementApproach = 0.1f;
    static constexpr float kReceiveTime = 0.1f;
    static constexpr float kMergeCheckDelay = 0.1f;
    static constexpr float kEmptyCheckDelay = 0.2f;
    static constexpr float kNewSoldierAhead = 9;

    int mainStackCount = 0;
    engine::Ref<StackInfoPlayerParent> stackInfoPlayerParent;
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<PlayerMovement> playerMovement;
    std::vector<engine::Vec3> startPosList;
    engine::Ref<engine::GameObject> transformForPos;  // the slot holder
    engine::Ref<engine::GameObject> newSoldierPrefab;
    engine::Ref<engine::GameObject> leftHandObject, rightHandObject;
    engine::Ref<KingController> kingController;
    engine::Ref<engine::GameObject> kingObject;
    float waitTime = 0.15f;
    float handRotateTime = 0;
    std::vector<engine::Ref<engine::GameObject>> startTransformList;  // the slot markers
    engine::Vec3 stackNewPos{0, 0, 0};
    int destroyerIndex = 0;

    engine::Ref<GameManager> _gameManagerZuvo;
    bool wait = false;
    std::vector<engine::Ref<engine::GameObject>> mainStackList;  // index 0 first
    engine::Vec3 startScale{1, 1, 1};
    float maxSoldierCount = 0;
    engine::Ref<engine::Animator> handAnim;  // this column's own hand
    int merges = 0;

    const std::vector<engine::Ref<engine::GameObject>>& MainStackList() const { return mainStackList; }
    int SoldierCount() const { return static_cast<int>(mainStackList.size()); }
    // The column on the other side of the king.
    BaseStackControl* Other() const;

    void Started() override;
    void Frame() override;
    void PhysicsStep() override;

    // Hand-over from this column to the other one.
    engine::Routine HandleIt();
    void RemoveAtCube();
    void AddStackCube(bool isNewSoldier);
    // One more soldier at the end, or a merge when the column holds eight or more.
    void HexNumberUp(bool isDestroy, engine::GameObject* newHex);
    void DestroySoldier(engine::GameObject* destroyObject);
    void GetNewSoldier(engine::GameObject* newTransform);
    void HandRotate();
    virtual void SendHexToCenter() = 0;
    void GameFailed();

    void WriteRunStats(nlohmann::json& run) const override;

protected:
    // The side: +1 for the left column, -1 for the right one.
    virtual float Side() const = 0;
    virtual bool DragFeedsOther(float dragX) const = 0;
    virtual const char* StatsName() const = 0;
    engine::GameObject* OwnHand() const { return Side() > 0 ? leftHandObject.Get() : rightHandObject.Get(); }
    void RemoveFromList(engine::GameObject* soldier);
    engine::Routine AfterIE(float seconds, std::function<void()> action);

private:
    engine::Routine MergeCheckIE();
    engine::Routine EmptyCheckIE();
    engine::Routine CryIE();
    int MergeTarget_() const;
};

}  // namespace game
