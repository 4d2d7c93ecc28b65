#pragma once
// The column left of the king: a drag to the right hands its soldiers to the right column.
// At the finish line it only puts its hand away; the right column builds the row.

#include "game/stackbattle/BaseStackControl.h"

namespace game {

class StackControlLeft : public BaseStackControl {
public:
    static constexpr float kHandAwayDelay = 1;

    void SendHexToCenter() override;

protected:
    float Side() const override { return 1; }
    bool DragFeedsOther(float dragX) const override { return dragX > kHandOverThreshold; }
    const char* StatsName() const override { return "soldiersLeft"; }
};

}  // namespace game
