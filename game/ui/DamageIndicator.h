#pragma once
// The duel's timing bar: a needle swung by its animator across a bar. Stopping the animator
// freezes the needle where it is; the needle's turn about the vertical axis is what the duel
// reads. The bar is flat on the screen, so the needle is also slid across it to match its turn.

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class DamageIndicator : public engine::Component {
public:
    engine::Ref<engine::GameObject> backgroundBar;
    engine::Ref<engine::GameObject> indicator;  // the needle
    engine::Ref<engine::Animator> indicatorAnimator;
    // Canvas units the needle slides from the bar's centre at a turn of needleSwing degrees.
    float needleTravel = 400;
    float needleSwing = 90;

    void Started() override;
    void LateFrame() override;

    void HideDamageIndicator();
    void ActivateDamageIndicator();
    void StopPlaying();
    void StartPlaying();

    // The needle's turn about the vertical axis, 0..360 degrees.
    float NeedleAngle() const;
};

}  // namespace game
