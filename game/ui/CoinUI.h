#pragma once
// The coin counter: shows the saved coins, adds to them and takes a price from them.

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace game {

class ZuvoPrefab;

class CoinUI : public engine::Component {
public:
    engine::Ref<engine::Text> coinCountText;
    engine::Ref<engine::Animator> coinAnimator;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;

    void Enabled() override;
    void FillUI();
    void CoinPlus(int count);
    // Takes price from the saved coins when there are enough; false (and nothing taken) if not.
    bool CheckWeHaveEnoughCoin(int price);
};

}  // namespace game
