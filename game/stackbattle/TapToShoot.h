#pragma once
// The finale's shooting area: while the finger is down on it the soldiers fire at the tower
// and pulse; 0.3 s after it lifts they stop. A finger already down when the area shows (held
// since the run) counts as a press on it.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class GameManagerHelper;
class StackControlRight;

class TapToShoot : public engine::Component {
public:
    static constexpr float kWaveGuard = 1;
    static constexpr float kStopDelay = 0.3f;

    engine::Ref<engine::GameObject> swipe;  // not invoked
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<StackControlRight> stackControlRight;
    bool wait = false;

    void Created() override;
    void Started() override;
    void Enabled() override;
    void Frame() override;
    void PointerDown(const engine::PointerEvent& event) override;
    void PointerUp(const engine::PointerEvent& event) override;

    engine::Routine HandleItMe();

private:
    void Press_();
    void Release_();
    // Whether finger 0 or the mouse button is down over this area now, and so where.
    bool HeldHere_() const;
    engine::Routine StopShootingIE();
    engine::RoutineHandle stopping_;
    bool heldSinceShown_ = false;  // a press taken over as the area showed, followed by hand
};

}  // namespace game
