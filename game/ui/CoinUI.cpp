/*
 * Coin changes go to the saved record first and the label is then refilled from it, so the widget
 * keeps no count of its own that could drift.
 */
#include "game/ui/CoinUI.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "game/shell/SaturatingCount.h"
#include "game/ui/OptionalWidgets.h"
#include "game/ui/WidgetSupport.h"

namespace game {

ZUVO_COMPONENT(CoinUI, engine::Component) {
    t.Field("coinCountText", &CoinUI::coinCountText);
    t.Field("coinAnimator", &CoinUI::coinAnimator);
    t.Field("_zuvoPrefab", &CoinUI::_zuvoPrefab);
    t.Method("FillUI", &CoinUI::FillUI);
    t.Method("CoinPlus", &CoinUI::CoinPlus);
}

void CoinUI::Enabled() {
    FillUI();
}

void CoinUI::FillUI() {
    // Without a record the label shows 0.
    const GameDatas* data = widgets::SavedRecord(*this, _zuvoPrefab);
    widgets::SetText(coinCountText, std::to_string(data ? data->coinCount : 0));
}

void CoinUI::CoinPlus(int count) {
    if (GameDatas* data = widgets::SavedRecord(*this, _zuvoPrefab)) AddSaturating(data->coinCount, count);
    widgets::Trigger(coinAnimator, "Scale");
    FillUI();
}

bool CoinUI::CheckWeHaveEnoughCoin(int price) {
    GameDatas* data = widgets::SavedRecord(*this, _zuvoPrefab);
    // The comparison is strict, so 50 coins cover a price of 50 and leave 0; without a record even
    // a price of 0 is refused.
    if (!data || data->coinCount < price) return false;
    // A price of 0 succeeds with no animation or refill, as the count is unchanged.
    if (price != 0) {
        data->coinCount -= price;
        widgets::Trigger(coinAnimator, "Min");
        FillUI();
    }
    return true;
}

}  // namespace game
