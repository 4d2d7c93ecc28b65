#pragma once
// The column right of the king: a drag to the left hands its soldiers to the left column. At
// the finish line it gathers the soldiers of both columns into one row in front of the tower,
// shows the tap-to-shoot caption and pulses the row while the player shoots.

#include <vector>

#include "engine/routine/Routine.h"
#include "game/stackbattle/BaseStackControl.h"

namespace game {

class StackControlRight : public BaseStackControl {
public:
    static constexpr float kRowDelay = 0.5f;
    static constexpr float kLineUpDelay = 0.3f;
    static constexpr float kMoveDelay = 0.5f;
    static constexpr float kMoveTime = 0.2f;
    static constexpr float kCaptionDelay = 1;
    static constexpr float kRowSpacing = 1.5f;

    // The finale's row, filled once at the finish line.
    std::vector<engine::Ref<engine::GameObject>> totalHexList;

    void SendHexToCenter() override;
    void TotalHexOrder();
    void TotalListOrder();
    void ScaleTapToShootText(engine::GameObject* newObject);
    // One pulse wave along the row, repeating while the player keeps shooting.
    void ShootScale();

protected:
    float Side() const override { return -1; }
    bool DragFeedsOther(float dragX) const override { return dragX < -kHandOverThreshold; }
    const char* StatsName() const override { return "soldiersRight"; }

private:
    engine::Routine TotalListOrderIE();
    engine::Routine ShootWaveIE();
    void PulseCaption_(engine::Ref<engine::GameObject> caption, engine::Vec3 base);
    engine::RoutineHandle wave_;
};

}  // namespace game
