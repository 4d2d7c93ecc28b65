/*
 * Turns the joystick's deflection into the signal that starts a level. Started finds the manager
 * and, unless content named one, the joystick; Frame then handles the pause key, the start and the
 * next stick reading, in that order. The start is recorded in the manager's _playerInput, which
 * other components read too, so it happens once for as long as that flag stays set.
 */
#include "game/player/DragController.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"
#include "engine/ui/Joystick.h"
#include "game/level/GameManager.h"
#include "game/ui/UIManager.h"

namespace ZuvoInput {

ZUVO_COMPONENT_NAMED(ZuvoInput::DragController, "DragController", engine::Component) {
    t.Field("joystick", &DragController::joystick);
    t.Method("TakeInput", &DragController::TakeInput);
}

void DragController::Started() {
    _gameManager = world().FindFirst<game::GameManager>();
    myTransform_ = &transform();
    if (!joystick) joystick = world().FindFirst<engine::Joystick>(true);
    if (!joystick) world().services().log().Log("nulll");
    if (engine::Camera* camera = engine::Camera::Main(world())) mainCameraTransform_ = &camera->transform();
}

void DragController::Frame() {
    game::GameManager* manager = _gameManager.Get();
    // A finished level stops the stick reading as well, so _h, _v and _magnitude keep their last
    // values from here on.
    if (!manager || manager->levelFinished) return;
    game::UIManager* ui = manager->_gameUIManager.Get();
    if (world().input().KeyDown("P") && ui) ui->Pause();
    // The deflection read last frame starts the level, so the start comes one frame after it.
    if (!manager->_playerInput && _magnitude > kStartMagnitude) {
        manager->_playerInput = true;
        world().services().log().Log("geldiiii");
        if (ui) {
            // Either hint may be absent, and one that is already hidden is left alone.
            for (engine::GameObject* hint :
                 {ui->handPointerMovementDrag.Get(), ui->handPointerMovementswipe.Get()})
                if (hint && hint->ActiveSelf()) hint->SetActive(false);
            if (engine::GameObject* progress = ui->levelProgressHolder.Get()) progress->SetActive(false);
        }
    }
    TakeInput();
}

// The magnitude stays squared, with no root taken, to match kStartMagnitude. A stick at (0.3, 0)
// gives 0.09 and does not start the level; (0.32, 0) gives 0.1024 and does. Without a joystick the
// reading is zero.
void DragController::TakeInput() {
    const engine::Vec2 stick = joystick ? joystick->Value() : engine::Vec2(0, 0);
    _h = stick.x;
    _v = stick.y;
    _magnitude = _h * _h + _v * _v;
}

}  // namespace ZuvoInput
