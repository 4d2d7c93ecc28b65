#include "game/camera/CameraFollow.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraMath.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"

namespace game {

using engine::Transform;
using engine::Vec3;

ZUVO_COMPONENT(CameraFollow, engine::Component) {
    t.Field("_player", &CameraFollow::_player);
    t.Field("_defaultCamSetup", &CameraFollow::_defaultCamSetup);
    t.Field("dampMultiplier", &CameraFollow::dampMultiplier);
    t.Method("Staring", &CameraFollow::Staring);
    t.Method("EndEffect", &CameraFollow::EndEffect);
}

namespace {

constexpr float kViewLeft = 0.05f, kViewRight = 0.95f;
constexpr float kViewBottom = 0.1f, kViewTop = 0.9f;

Transform* ChildAt(Transform* parent, int index) {
    return parent && index < parent->ChildCount() ? parent->GetChild(index) : nullptr;
}

}  // namespace

void CameraFollow::Setup(ZuvoPlayerController* player) {
    _player = player;
    if (FindRig_()) {
        // From here on they move freely in the world, where the rig left them.
        _cameraLerpTransform->SetParent(nullptr, true);
        _camLookAt->SetParent(nullptr, true);
        _camOrbit->SetParent(nullptr, true);
        _camOrbitZPos->SetLocalPosition(Vec3(0));
    }
    keepPlayerInView = false;
    start = false;
    followingFall_ = false;
    gameManager_ = world().FindFirst<GameManager>();
    CancelInvoke("Staring");
    Invoke("Staring", 1);
    // Per-frame work reads the framing in use, so following never starts without one.
    if (!_currentCamSetup) SetCamControlValues(_defaultCamSetup);
}

void CameraFollow::Staring() {
    start = true;
}

void CameraFollow::SetCamControlValues(CamSetup& camSetup) {
    _currentCamSetup = &camSetup;
    if (!FindRig_()) return;
    if (Transform* player = PlayerTransform_()) {
        const Vec3 p = player->Position();
        const float x = camSetup.dontMoveX ? 0.0f : p.x + camSetup.camXOffset;
        _camOrbit->SetPosition(Vec3(x, p.y, p.z));
    }
    engine::Camera* camera = _camera.Get();
    if (camSetup.changeNormalCamFOV)
        _normalCamFOV = camSetup.normalCamFOV;
    else if (camera)
        _normalCamFOV = camera->fieldOfView;
    _camLookAt->SetPosition(_camOrbit->Position());
    _dampT = camSetup.camDamp;
    _stillCam = camSetup.stillCam;
    _stillCamFOV = camSetup.stillCamFOV;
    // A still pose keeps the follow framing as it was, for when the rig goes back to following.
    if (camSetup.stillCam) return;
    _heightOffsetS = _heightOffsetT = camSetup.camHeight;
    _distanceToTargetS = _distanceToTargetT = camSetup.camDistance;
    _camOrbit->SetEulerAngles(Vec3(0, camSetup.camOrbitRotation, 0));
    if (camera) camera->transform().SetEulerAngles(Vec3(camSetup.camRotationX, camSetup.camRotationY, 0));
}

void CameraFollow::ReturnToDefault(const CamSetup& leaving) {
    if (leaving.overWriteDefaultCamDamp > 0) _defaultCamSetup.camDamp = leaving.overWriteDefaultCamDamp;
    SetCamControlValues(_defaultCamSetup);
}

void CameraFollow::EnemyDieEffect(Transform* enemy) {
    _effectLookTransform = enemy;
    _effect = true;
    _distanceToTargetT = 6;
    _heightOffsetT = 4;
    CancelInvoke("EndEffect");
    Invoke("EndEffect", 1);
}

void CameraFollow::EndEffect() {
    _effect = false;
    _distanceToTargetT = _distanceToTargetS;
    _heightOffsetT = _heightOffsetS;
}

void CameraFollow::Frame() {
    Transform* player = PlayerTransform_();
    if (!player || !rigFound_ || !_currentCamSetup) return;
    PlaceRain_();
    CheckPlayerInView();
    PlaceOrbit_(player->Position());
    const float k = engine::Clamp01(time().DeltaTime() * _dampT * dampMultiplier);
    _cameraLerpTransform->SetPosition(
        SlerpVector(_cameraLerpTransform->Position(), _camFollowTransform->Position(), k));
    if (followingFall_) LookDownAtFall_(player->Position());
}

void CameraFollow::PlaceRain_() {
    GameManager* manager = gameManager_.Get();
    engine::GameObject* rain = manager ? manager->rain.Get() : nullptr;
    if (!rain) return;
    const CamSetup& s = *_currentCamSetup;
    // Offset along the follow point's axes, unscaled.
    Transform& t = rain->transform();
    t.SetPosition(_camFollowTransform->Position() + _camFollowTransform->Rotation() * s.rainOffset);
    const Vec3 e = t.EulerAngles();
    t.SetEulerAngles(Vec3(e.x, s.rainRotation, e.z));
}

void CameraFollow::CheckPlayerInView() {
    Transform* player = PlayerTransform_();
    engine::Camera* camera = _camera.Get();
    if (!player || !camera || !_currentCamSetup) return;
    const Vec3 world = player->Position();
    Vec3 view = camera->WorldToViewportPoint(world);
    _playerViewPoint = view;
    if (!start) return;
    // The runner crosses a still shot, and the rig flying back from it sees the runner at an
    // edge: holding then would drag the runner off the course. So a still pose disarms it, and
    // it arms again once following has brought the runner well inside the view.
    if (StillMode_()) {
        keepPlayerInView = false;
        return;
    }
    if (!keepPlayerInView) {
        keepPlayerInView =
            view.x >= kViewLeft && view.x <= kViewRight && view.y >= kViewBottom && view.y <= kViewTop;
        return;
    }
    const CamSetup& s = *_currentCamSetup;
    bool clamped = false;
    if (view.x > kViewRight && s.RightBound) {
        view.x = kViewRight;
        clamped = true;
    } else if (view.x < kViewLeft && s.LeftBound) {
        view.x = kViewLeft;
        clamped = true;
    }
    if (view.y > kViewTop && s.TopBound) {
        view.y = kViewTop;
        clamped = true;
    } else if (view.y < kViewBottom && s.BottomBound) {
        view.y = kViewBottom;
        clamped = true;
    }
    _playerViewPoint = view;
    // An unclamped point maps back onto the player; skipping it keeps rounding off the runner.
    if (!clamped) return;
    const Vec3 back = camera->ViewportToWorldPoint(view);
    player->SetPosition(Vec3(back.x, world.y, back.z));
}

void CameraFollow::PlaceOrbit_(const Vec3& p) {
    if (StillMode_()) {
        _cameraInputOffsetTransform->SetLocalPosition(Vec3(0));
        _camLookAt->SetPosition(p);
        _camOrbit->SetPosition(p);
        return;
    }
    // An enemy-death pull-in lasts until here: the framing's own values come back every frame.
    _distanceToTargetT = _distanceToTargetS;
    _heightOffsetT = _heightOffsetS;
    const CamSetup& s = *_currentCamSetup;
    const float x = s.dontMoveX ? _camOrbit->Position().x : p.x;
    const float y = followingFall_ ? std::max(p.y, fallSurface_) : p.y;
    _camOrbit->SetPosition(Vec3(x + s.camXOffset, y, p.z));
}

void CameraFollow::PhysicsStep() {
    if (!rigFound_) return;
    const float k = engine::Clamp01(time().FixedDeltaTime() * _dampT);
    float targetFov;
    if (StillMode_()) {
        const Transform& still = _stillCam->transform();
        _camFollowTransform->SetPosition(still.Position());
        _camFollowTransform->SetRotation(still.Rotation());
        _cameraLerpTransform->SetRotation(
            NlerpRotation(_cameraLerpTransform->Rotation(), _camFollowTransform->Rotation(), k));
        targetFov = _stillCamFOV;
    } else {
        if (!PlayerTransform_()) return;
        _camFollowTransform->SetLocalPosition(followPointLocalPosition_);
        _camFollowTransform->SetLocalRotation(followPointLocalRotation_);
        _camOrbitZPos->SetLocalPosition(Vec3(0, _heightOffsetT, -_distanceToTargetT));
        _cameraInputOffsetTransform->SetLocalPosition(Vec3(0));
        _camHolderTransform->SetPosition(_camOrbitZPos->Position());
        targetFov = _normalCamFOV;
    }
    if (engine::Camera* camera = _camera.Get()) camera->fieldOfView += (targetFov - camera->fieldOfView) * k;
    // The game view a camera brain shows is the rig's own; it carries the rig's lens too.
    if (engine::VirtualCamera* view = rigView_.Get()) view->fieldOfView += (targetFov - view->fieldOfView) * k;
}

bool CameraFollow::FindRig_() {
    if (rigFound_) return true;
    _camHolderTransform = &transform();
    _cameraInputOffsetTransform = ChildAt(_camHolderTransform, 0);
    _camFollowTransform = ChildAt(_cameraInputOffsetTransform, 0);
    _cameraLerpTransform = ChildAt(_camFollowTransform, 0);
    Transform* handyCam = ChildAt(_cameraLerpTransform, 0);
    _handyCamAnim = handyCam ? handyCam->gameObject().GetComponent<engine::Animator>() : nullptr;
    _camLookAt = ChildAt(_camHolderTransform, 1);
    _camOrbit = ChildAt(_camHolderTransform, 2);
    _camOrbitZPos = ChildAt(_camOrbit, 0);
    _camera = gameObject().GetComponentInChildren<engine::Camera>(true);
    if (_cameraLerpTransform)
        rigView_ = _cameraLerpTransform->gameObject().GetComponentInChildren<engine::VirtualCamera>(true);
    // A rig missing a member is a content error; the camera then stays where it is.
    rigFound_ = _cameraInputOffsetTransform && _camFollowTransform && _cameraLerpTransform && _camLookAt &&
                _camOrbit && _camOrbitZPos;
    if (rigFound_) {
        followPointLocalPosition_ = _camFollowTransform->LocalPosition();
        followPointLocalRotation_ = _camFollowTransform->LocalRotation();
    }
    return rigFound_;
}

Transform* CameraFollow::PlayerTransform_() const {
    ZuvoPlayerController* player = _player.Get();
    if (!player) return nullptr;
    // Before the runner's own start-up has run it has not kept its transform yet.
    return player->_myTransform ? player->_myTransform : &player->transform();
}

}  // namespace game
