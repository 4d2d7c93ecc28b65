#pragma once
// One-finger sideways steering of the runner. The finger's horizontal travel since it went
// down, scaled by _carpan, moves the character from where it was at touch-down; the first
// travel past playerInputTouchDistance starts the level.

#include "engine/input/Input.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

namespace game {
class GameManager;
class ZuvoPlayerController;
}  // namespace game

namespace ZuvoInput {

class SwipeController : public engine::Component {
public:
    engine::Ref<game::GameManager> _gameManager;
    // true: moves in the parent's space with no forward push (the parent carries it along).
    bool isMovingWithWayPoint = false;
    engine::Ref<game::ZuvoPlayerController> _zuvoPlayerController;
    engine::Vec3 xpos{0, 0, 0};
    bool touching = false;
    float _carpan = 98;
    float _characterTargetPosX = 0;
    float _characterTouchStartedPosX = 0;
    float _touchStartPoint = 0;
    float _stillTouchingPoint = 0;
    float _moveForwardSpeed = 1.3f;
    float _moveForwardSpeedDivider = 1;
    engine::Transform* myTransform = nullptr;
    float touchStillActiveDistance = 20;
    float playerInputTouchDistance = 20;
    float swipeXClamp = 1.45f;

    // The per-frame steering step.
    void MoveCharacter();

    // Gesture handlers (finger events are taken for finger 0 only).
    void TouchDownM(engine::Vec2 position);
    void TouchStillM(engine::Vec2 position);
    void TouchDown(const engine::Finger& touch);
    void TouchUp(const engine::Finger& touch);
    void TouchStill(const engine::Finger& touch);

    void TouchDownProc(engine::Vec2 position);
    void TouchStillProc(engine::Vec2 position);

    // Finds the collaborators and the own transform (when first activated).
    void Init();
    // Registers / removes the gesture handlers (on enable / disable).
    void Subscribe();
    void Unsubscribe();

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Frame() override;

private:
    void StartPlay_();
    void PollMouse_();
    float OwnX_() const;
    game::GameManager* Manager_();

    engine::InputSubscription downSub_ = 0;
    engine::InputSubscription heldSub_ = 0;
    engine::InputSubscription upSub_ = 0;
};

}  // namespace ZuvoInput
