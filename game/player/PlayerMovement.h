#pragma once
// The stack battle's squad mover: runs the squad forward on its rigid body while the game is
// executing and turns the finger's sideways drag into the offset the two columns read to hand
// soldiers over. At the finish line it wins the game, stops the squad and lines the soldiers up.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/player/IFinishLine.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace game {

class GameManagerHelper;
class ObjectManager;
class StackControlLeft;
class StackControlRight;

class PlayerMovement : public engine::Component, public IFinishLine {
public:
    static constexpr float kSpeedApproach = 0.1f;  // of the gap per physics step
    static constexpr float kStopTime = 0.3f;
    static constexpr float kFinishGateTime = 0.5f;
    static constexpr float kFinishShake = 1.2f;
    // A sideways knock is steered out: the squad heads back to the line it started on at this
    // rate (per unit of offset, per second), never faster than kLineReturnSpeed.
    static constexpr float kLineReturnRate = 2;
    static constexpr float kLineReturnSpeed = 3;

    engine::Ref<engine::Camera> ortho;
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<engine::Rigidbody> body;
    engine::Vec3 diff{0, 0, 0};
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<StackControlLeft> stackControlLeft;
    engine::Ref<StackControlRight> stackControlRight;
    engine::Vec3 firstPos{0, 0, 0};
    engine::Vec3 mousePos{0, 0, 0};
    float playerSpeed = 5;
    float multiSpeed = 1;
    float sensitivity = 1;
    float lineX = 0;  // the squad's line along the course: where it started across it

    // Drag offset in world units; zero while the finger is up.
    engine::Vec3 Diff() const { return diff; }
    float PlayerSpeed() const { return playerSpeed; }
    void SetPlayerSpeed(float speed) { playerSpeed = speed; }

    void Created() override;
    void Started() override;
    void Frame() override;
    void PhysicsStep() override;

    // Slows to a stop within kStopTime, then holds the body still.
    void StopRun();
    void CrashFinishLine() override;

private:
    void MouseDown(engine::Vec2 inputPos);
    void MouseHold(engine::Vec2 inputPos);
    void MouseUp();
    engine::Vec3 PointerWorld_(engine::Vec2 screen) const;
};

}  // namespace game
