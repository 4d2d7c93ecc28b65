/*
 * Runs the squad forward on its rigid body and turns pointer drags into an offset, both only while
 * the helper reports the game as executing. Frame reads the pointer and writes diff, while
 * PhysicsStep alone steers the velocity, toward playerSpeed times multiSpeed along z and toward
 * lineX across the course. Created and Started must have filled the references first, though most
 * uses check for an empty one. CrashFinishLine ends the run: it declares the win, starts StopRun,
 * gathers both columns and lowers the gate, whose arrival shakes the camera.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/camera/CameraMovement.h"
#include "game/level/GameManagerHelper.h"
#include "game/player/PointerReader.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"

namespace game {

ZUVO_COMPONENT(PlayerMovement, engine::Component) {
    t.Field("ortho", &PlayerMovement::ortho);
    t.Field("gameManager", &PlayerMovement::gameManager);
    t.Field("body", &PlayerMovement::body);
    t.Field("objectManager", &PlayerMovement::objectManager);
    t.Field("stackControlLeft", &PlayerMovement::stackControlLeft);
    t.Field("stackControlRight", &PlayerMovement::stackControlRight);
    t.Field("playerSpeed", &PlayerMovement::playerSpeed);
    t.Field("multiSpeed", &PlayerMovement::multiSpeed);
    t.Field("sensitivity", &PlayerMovement::sensitivity);
    t.Method("StopRun", &PlayerMovement::StopRun);
}

void PlayerMovement::Created() {
    body = GetComponent<engine::Rigidbody>();
}

void PlayerMovement::Started() {
    objectManager = ObjectManager::Instance();
    gameManager = GameManagerHelper::Instance();
    ObjectManager* registry = objectManager.Get();
    // Taken once, before any physics step steers by it; a squad placed elsewhere across the course
    // later would be drawn back to this x.
    lineX = transform().Position().x;
    if (registry && !ortho) ortho = registry->OrthoCamera();
    // The columns are the first two children of the king's parent, the squad itself.
    engine::GameObject* king = registry ? registry->KingObject() : nullptr;
    // Without a king, or with a king that has no parent, this object's own children are searched
    // instead.
    engine::Transform* squad = king && king->transform().Parent() ? king->transform().Parent() : &transform();
    if (squad->ChildCount() > 1) {
        stackControlLeft = squad->GetChild(0)->gameObject().GetComponent<StackControlLeft>();
        stackControlRight = squad->GetChild(1)->gameObject().GetComponent<StackControlRight>();
    }
}

void PlayerMovement::Frame() {
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || !helper->ExecuteGame()) return;

    engine::Input& input = world().input();
    // Each press of T doubles the factor, so three presses from 1 give 8, and Y puts it back to 1.
    if (input.KeyDown("T"))
        multiSpeed *= 2;
    else if (input.KeyDown("Y"))
        multiSpeed = 1;

    const PointerReading pointer = ReadPointer(input);
    // In the frame of a touch both down and held are set, so down has to be tested first;
    // otherwise the drag would be measured from the previous touch's firstPos.
    if (pointer.down)
        MouseDown(pointer.position);
    else if (pointer.up)
        MouseUp();
    else if (pointer.held)
        MouseHold(pointer.position);
}

void PlayerMovement::PhysicsStep() {
    GameManagerHelper* helper = gameManager.Get();
    engine::Rigidbody* rigidbody = body.Get();
    if (!helper || !helper->ExecuteGame() || !rigidbody) return;
    engine::Vec3 velocity = rigidbody->velocity;
    // Closes a tenth of the gap per physics step: from rest with a target of 5, z goes 0.5, 0.95,
    // 1.355. The rate therefore depends on the step length.
    velocity.z += (playerSpeed * multiSpeed - velocity.z) * kSpeedApproach;
    // Nothing else steers the squad across the course, so whatever knocked it aside would
    // otherwise carry it off for good.
    const float back =
        std::clamp((lineX - transform().Position().x) * kLineReturnRate, -kLineReturnSpeed, kLineReturnSpeed);
    // An offset of 0.5 asks for a return speed of 1, and from 1.5 units on the limit of 3 holds.
    // The y velocity is left to the physics.
    velocity.x += (back - velocity.x) * kSpeedApproach;
    rigidbody->velocity = velocity;
}

void PlayerMovement::MouseDown(engine::Vec2 inputPos) {
    firstPos = mousePos = PointerWorld_(inputPos);
}

void PlayerMovement::MouseHold(engine::Vec2 inputPos) {
    mousePos = PointerWorld_(inputPos);
    // Measured from where the finger went down, not from the last frame.
    diff = (mousePos - firstPos) * sensitivity;
}

void PlayerMovement::MouseUp() {
    diff = engine::Vec3(0, 0, 0);
}

engine::Vec3 PlayerMovement::PointerWorld_(engine::Vec2 screen) const {
    const engine::Camera* camera = ortho.Get();
    // Without a camera the drag is measured in screen units, so diff comes out on a different
    // scale.
    if (!camera) return engine::Vec3(screen.x, screen.y, 0);
    return camera->ScreenToWorldPoint(engine::Vec3(screen.x, screen.y, camera->nearClipPlane));
}

void PlayerMovement::StopRun() {
    world()
        .tweens()
        .To([this] { return playerSpeed; }, [this](float v) { playerSpeed = v; }, 0.0f, kStopTime)
        .SetTarget(*this)
        .OnComplete([this] {
            // PhysicsStep only approaches its target, so some velocity can remain when playerSpeed
            // reaches 0; it is cleared here before the body is made kinematic.
            if (engine::Rigidbody* rigidbody = body.Get()) {
                rigidbody->velocity = engine::Vec3(0, 0, 0);
                rigidbody->isKinematic = true;
            }
        });
}

void PlayerMovement::CrashFinishLine() {
    GameManagerHelper* helper = gameManager.Get();
    // A squad that has already lost (and is still rolling to a stop) wins nothing.
    if (!helper || helper->IsGameFinish()) return;
    // The event is raised before the status is set, so a handler should not count on reading Win
    // yet.
    helper->GameWin.Invoke();
    helper->SetStatus(GameStatus::Win);
    StopRun();
    if (StackControlLeft* left = stackControlLeft.Get()) left->SendHexToCenter();
    if (StackControlRight* right = stackControlRight.Get()) right->SendHexToCenter();

    ObjectManager* registry = objectManager.Get();
    engine::GameObject* gate = registry ? registry->FinishObject() : nullptr;
    if (!gate) return;
    engine::Transform& gateTransform = gate->transform();
    world()
        .tweens()
        .To([&gateTransform] { return gateTransform.Position().y; },
            [&gateTransform](float y) {
                // The position is read afresh at each update so that only y is replaced and x and
                // z keep their current values.
                engine::Vec3 p = gateTransform.Position();
                p.y = y;
                gateTransform.SetPosition(p);
            },
            0.0f, kFinishGateTime)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::PhysicsStep)
        .SetTarget(*gate)
        .OnComplete([self = engine::Ref<PlayerMovement>(this)] {
            // The mover may be gone when the gate arrives, hence the reference in place of a bare
            // this; a missing link anywhere on the way to the camera just skips the shake.
            ObjectManager* objects = self ? self->objectManager.Get() : nullptr;
            engine::GameObject* rig = objects ? objects->CameraMovement() : nullptr;
            if (CameraMovement* camera = rig ? rig->GetComponent<CameraMovement>() : nullptr)
                camera->StartRoutine(camera->Shake(kFinishShake));
        });
}

}  // namespace game
