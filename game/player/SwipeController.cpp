/*
 * Turns finger or mouse drags into a target x and eases the character toward it. Touch-down
 * records the pointer's and the character's x; each held report derives the target from those two,
 * and the per-frame step does the actual moving. Nothing moves until the manager's _playerInput
 * flag is set, which a long enough drag does here, and movement stops once the level is finished.
 * The manager and the runner are looked up again when their references are empty.
 */
#include "game/player/SwipeController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/ui/OptionalWidgets.h"
#include "game/ui/UIManager.h"

namespace ZuvoInput {

using engine::Vec3;

namespace {
// The character chases a point this far ahead and covers a share of the gap each frame. With a
// divider of 1 that comes to about 1.3 * 6.2 = 8.06 units per second forward, as long as the share
// stays below 1.
constexpr float kForwardLead = 1.3f;
constexpr float kSmoothing = 6.2f;
}  // namespace

// Life cycle ---------------------------------------------------------------------------------

void SwipeController::Created() {
    Init();
}

// Runs on creation and again from StartPlay_ and MoveCharacter while no runner is known, so it
// must stay repeatable.
void SwipeController::Init() {
    _gameManager = world().FindFirst<game::GameManager>();
    // The runner this component steers is normally its own child; any runner of the scene else.
    auto* own = gameObject().GetComponentInChildren<game::ZuvoPlayerController>(true);
    _zuvoPlayerController = own ? own : world().FindFirst<game::ZuvoPlayerController>();
    myTransform = &transform();
}

void SwipeController::Enabled() {
    Subscribe();
}

void SwipeController::Disabled() {
    Unsubscribe();
}

void SwipeController::Subscribe() {
    // Dropping earlier handlers first means a repeated call can't leave two sets registered, with
    // the ids of the first set overwritten.
    Unsubscribe();
    engine::Input& input = world().input();
    downSub_ = input.OnFingerDown(*this, [this](const engine::Finger& f) { TouchDown(f); });
    heldSub_ = input.OnFingerHeld(*this, [this](const engine::Finger& f) { TouchStill(f); });
    upSub_ = input.OnFingerUp(*this, [this](const engine::Finger& f) { TouchUp(f); });
}

void SwipeController::Unsubscribe() {
    engine::Input& input = world().input();
    for (engine::InputSubscription* sub : {&downSub_, &heldSub_, &upSub_}) {
        // Zero means no subscription; resetting the id makes a second Unsubscribe harmless.
        if (*sub) input.Unsubscribe(*sub);
        *sub = 0;
    }
}

game::GameManager* SwipeController::Manager_() {
    if (!_gameManager) _gameManager = world().FindFirst<game::GameManager>();
    return _gameManager.Get();
}

// Gestures -----------------------------------------------------------------------------------

void SwipeController::TouchDownM(engine::Vec2 position) {
    TouchDownProc(position);
}

void SwipeController::TouchStillM(engine::Vec2 position) {
    TouchStillProc(position);
}

void SwipeController::TouchDown(const engine::Finger& touch) {
    if (touch.id != 0) return;
    TouchDownProc(touch.position);
}

void SwipeController::TouchUp(const engine::Finger& touch) {
    if (touch.id != 0) return;
    touching = false;
}

void SwipeController::TouchStill(const engine::Finger& touch) {
    if (touch.id != 0) return;
    TouchStillProc(touch.position);
}

// The mouse has no subscription of its own: it is read once per frame. A platform that also
// reports the mouse as finger 0 would steer twice per drag, so the mouse is skipped whenever
// finger 0 is down or reported this frame.
void SwipeController::PollMouse_() {
    const engine::Input& input = world().input();
    if (input.FingerIsDown(0) || input.FindFinger(0)) return;
    // Down is handled before held, so a press that reports both in one frame measures its travel
    // from the new start point.
    if (input.MouseButtonDown()) TouchDownM(input.PointerPosition());
    if (input.MouseButtonHeld()) TouchStillM(input.PointerPosition());
}

// Reads x in the same space that MoveCharacter writes, local or world; mixing the two would make
// the character jump at touch-down.
float SwipeController::OwnX_() const {
    const engine::Transform& t = myTransform ? *myTransform : transform();
    return isMovingWithWayPoint ? t.LocalPosition().x : t.Position().x;
}

void SwipeController::TouchDownProc(engine::Vec2 position) {
    _touchStartPoint = position.x;
    _characterTouchStartedPosX = OwnX_();
}

void SwipeController::TouchStillProc(engine::Vec2 position) {
    _stillTouchingPoint = position.x;
    const float travel = std::fabs(position.x - _touchStartPoint);
    // Travel is measured from touch-down, not from the last report. A finger that comes back
    // inside this distance therefore leaves the target where it last was.
    if (travel < touchStillActiveDistance) return;
    game::GameManager* gm = Manager_();
    if (!gm) return;
    // StartPlay_ sets the flag on this same manager, so the drag that starts the level also steers
    // in the same call.
    if (!gm->_playerInput && travel > playerInputTouchDistance) StartPlay_();
    // With _carpan at 98, a finger going from 400 to 498 moves the target one unit: a character
    // that stood at 0.2 is sent to 1.2.
    if (gm->_playerInput)
        _characterTargetPosX =
            _characterTouchStartedPosX + (_stillTouchingPoint - _touchStartPoint) / _carpan;
}

// The caller must have checked that a manager exists, as it is used here without a test. The UI
// and the runner are optional, and the flag is set even when neither is found.
void SwipeController::StartPlay_() {
    game::GameManager* gm = Manager_();
    gm->_playerInput = true;
    world().services().log().Log("Gerldiiidi2222");
    game::UIManager* ui = gm->_gameUIManager ? &*gm->_gameUIManager : world().FindFirst<game::UIManager>();
    if (ui) {
        game::widgets::SetActive(ui->handPointerMovementDrag, false);
        game::widgets::SetActive(ui->handPointerMovementswipe, false);
        game::widgets::SetActive(ui->levelProgressHolder, false);
    }
    if (!_zuvoPlayerController) Init();
    if (game::ZuvoPlayerController* runner = _zuvoPlayerController.Get()) {
        if (runner->splineFollower) runner->splineFollower->follow = true;
        runner->GotoRunning();
    }
}

// Per frame ----------------------------------------------------------------------------------

void SwipeController::Frame() {
    PollMouse_();
    game::GameManager* gm = Manager_();
    // The mouse is still polled after the finish, so the touch fields go on changing while the
    // character stays put.
    if (gm && gm->levelFinished) return;
    MoveCharacter();
}

void SwipeController::MoveCharacter() {
    game::GameManager* gm = Manager_();
    if (!gm || !gm->_playerInput) return;

    // A divider of 0 (or less) would throw the target to infinity.
    _moveForwardSpeed = kForwardLead / (_moveForwardSpeedDivider > 0 ? _moveForwardSpeedDivider : 1);
    // The absolute value keeps the lower bound below the upper one, which std::clamp requires,
    // even if the field is set negative.
    const float clampX = std::fabs(swipeXClamp);
    // The limited value is stored back, so a target of 2 becomes 1.45 in the field itself with the
    // default limit.
    _characterTargetPosX = std::clamp(_characterTargetPosX, -clampX, clampX);

    engine::Transform& t = myTransform ? *myTransform : transform();
    const Vec3 from = isMovingWithWayPoint ? t.LocalPosition() : t.Position();
    const Vec3 target = isMovingWithWayPoint ? Vec3(_characterTargetPosX, from.y, from.z)
                                             : Vec3(_characterTargetPosX, from.y, from.z + _moveForwardSpeed);
    // Capped at 1, so a long frame reaches the target and never passes it.
    const float k = engine::Clamp01(time().DeltaTime() * kSmoothing);
    const Vec3 moved = from + (target - from) * k;
    if (isMovingWithWayPoint)
        t.SetLocalPosition(moved);
    else
        t.SetPosition(moved);

    // What is left to cover after this frame's move. It is shortened to length 1 only when longer,
    // so the animator's X fades to zero as the character nears its target instead of staying at
    // full strength.
    Vec3 direction = target - moved;
    const float length = glm::length(direction);
    if (length > 1) direction /= length;
    xpos = direction;

    if (!_zuvoPlayerController) Init();
    game::ZuvoPlayerController* runner = _zuvoPlayerController.Get();
    if (!runner) return;
    if (engine::Animator* anim = runner->CharacterAnimator()) {
        anim->SetFloat("X", direction.x);
        // Y drops to 0 while the runner is stopped; this does not halt the movement above.
        anim->SetFloat("Y", runner->stopCharacter ? 0.0f : 1.0f);
        anim->speed = 1;
    }
}

}  // namespace ZuvoInput

ZUVO_COMPONENT_NAMED(ZuvoInput::SwipeController, "SwipeController", engine::Component) {
    using ZuvoInput::SwipeController;
    t.Field("isMovingWithWayPoint", &SwipeController::isMovingWithWayPoint);
    t.Field("xpos", &SwipeController::xpos);
    t.Field("touching", &SwipeController::touching);
    t.Field("_carpan", &SwipeController::_carpan);
    t.Field("_characterTargetPosX", &SwipeController::_characterTargetPosX);
    t.Field("_characterTouchStartedPosX", &SwipeController::_characterTouchStartedPosX);
    t.Field("_touchStartPoint", &SwipeController::_touchStartPoint);
    t.Field("_stillTouchingPoint", &SwipeController::_stillTouchingPoint);
    t.Field("_moveForwardSpeed", &SwipeController::_moveForwardSpeed);
    t.Field("_moveForwardSpeedDivider", &SwipeController::_moveForwardSpeedDivider);
    t.Field("touchStillActiveDistance", &SwipeController::touchStillActiveDistance);
    t.Field("playerInputTouchDistance", &SwipeController::playerInputTouchDistance);
    t.Field("swipeXClamp", &SwipeController::swipeXClamp);
    t.Method("MoveCharacter", &SwipeController::MoveCharacter);
}
