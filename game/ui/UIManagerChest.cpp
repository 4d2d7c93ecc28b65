// The reward chest of UIManager: keys banked by won levels, the chest panel after the
// level-complete panel, and what opening it pays.

#include <string>

#include "engine/loop/World.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Services.h"
#include "game/level/GameManager.h"
#include "game/level/RewardChest.h"
#include "game/shell/GameDatas.h"
#include "game/shell/SaturatingCount.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/OptionalWidgets.h"
#include "game/ui/UIManager.h"

namespace game {

using widgets::SetActive;
using widgets::SetObjectActive;
using widgets::SetText;

namespace {
constexpr int kChestSound = 43;  // the reward jingle
}

int UIManager::BankedKeys_() const {
    const ZuvoPrefab* context = _zuvoPrefab ? _zuvoPrefab.Get() : ZuvoPrefab::FindFor(*this);
    return context && context->gameData ? context->gameData->keyCount : 0;
}

// A win keeps the keys its level picked up; a failure loses them.
void UIManager::BankLevelKeys_(const GameManager& level) {
    ZuvoPrefab* context = Context_();
    if (!context || !context->gameData) return;
    context->gameData->keyCount = BankKeys(context->gameData->keyCount, level._collectedKeyCount);
}

bool UIManager::ChestDue() const {
    return BankedKeys_() >= kChestKeys;
}

// Opens the chest panel over the level-complete panel; false when there is none to show.
bool UIManager::ShowChest_() {
    if (!ChestDue() || !rewardChestAnimator) return false;
    if (rewardChestAnimator->gameObject().ActiveSelf()) return true;  // waiting for its tap
    SetActive(chestClosedGO, true);
    SetActive(chestOpenedGO, false);
    // The chest takes the level-complete panel's place, so its offer and NEXT are gone with it.
    SetObjectActive(levelCompletedAnimator, false);
    SetObjectActive(rewardChestAnimator, true);
    return true;
}

void UIManager::OpenChest() {
    ZuvoPrefab* context = Context_();
    const DynamicConfig* economy = Economy_();
    if (!ChestDue() || !economy || !context || !context->gameData) return;
    GameDatas& data = *context->gameData;
    const CompletionReward reward = DrawChestReward(*economy, world().random());
    data.keyCount -= kChestKeys;
    AddSaturating(data.coinCount, reward.coins);
    AddSaturating(data.gemCount, reward.gems);
    SaveRecord_();
    world().services().log().Log("Reward chest opened: +" + std::to_string(reward.coins) + " coins, +" +
                                 std::to_string(reward.gems) + " gems");

    SetText(chestCoinCountText, "+" + std::to_string(reward.coins));
    SetText(chestGemCountText, "+" + std::to_string(reward.gems));
    SetActive(chestClosedGO, false);
    SetActive(chestOpenedGO, true);
    if (rewardChestAnimator) rewardChestAnimator->SetTrigger("Open");
    ActivateKey(0);  // the spent keys leave the HUD's slots
    PlaySfx_(kChestSound);
    Haptic_(engine::HapticPreset::Success);
}

}  // namespace game
