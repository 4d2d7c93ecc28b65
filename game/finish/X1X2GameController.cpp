/*
 * Flies the UFO group of the multiplier finish from StartX1X2Game until the last UFO has left.
 * Start gathers the UFOs and their bodies into two lists matched by index. While run is set, Frame
 * turns input into moveDirection and leans the UFOs, and PhysicsStep moves the bodies by that
 * direction. A UFO that leaves is taken out with RemoveUFO, after which ChangeFollowedUFO moves
 * the camera on or, with no UFO left, ends the stage.
 */
#include "game/finish/X1X2GameController.h"

#include <cmath>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "game/finish/SmoothUFOFollower.h"
#include "game/finish/UFOCollisionChecker.h"
#include "game/level/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

ZUVO_COMPONENT(X1X2GameController, engine::Component) {
    t.Field("_myTransform", &X1X2GameController::_myTransform);
    t.Field("_gameManager", &X1X2GameController::_gameManager);
    t.Field("_mainCameraTransform", &X1X2GameController::_mainCameraTransform);
    t.Field("_bloodPartickle", &X1X2GameController::_bloodPartickle);
    t.Field("_stillCamHolder", &X1X2GameController::_stillCamHolder);
    t.Field("_UFOSHolder", &X1X2GameController::_UFOSHolder);
    t.Field("UFOS", &X1X2GameController::UFOS);
    t.Field("UFOSRB", &X1X2GameController::UFOSRB);
    t.Field("moveDirection", &X1X2GameController::moveDirection);
    t.Field("stopCharacter", &X1X2GameController::stopCharacter);
    t.Field("run", &X1X2GameController::run);
    t.Field("_smoothUfoFollower", &X1X2GameController::_smoothUfoFollower);
    t.Field("order", &X1X2GameController::order);
    t.Field("timer", &X1X2GameController::timer);
    t.Field("ordered", &X1X2GameController::ordered);
    t.Field("rotationDamping", &X1X2GameController::rotationDamping);
    t.Field("_dampT", &X1X2GameController::_dampT);
    t.Field("AmbientSpeed", &X1X2GameController::AmbientSpeed);
    t.Field("RotationSpeed", &X1X2GameController::RotationSpeed);
    t.Field("isGoing", &X1X2GameController::isGoing);
    t.Field("joystick", &X1X2GameController::joystick);
    t.Field("laneEnd", &X1X2GameController::laneEnd);
    t.Field("forwardStep", &X1X2GameController::forwardStep);
    t.Field("sideStep", &X1X2GameController::sideStep);
    t.Field("multiplier", &X1X2GameController::multiplier);
    t.Method("Start", &X1X2GameController::Start);
    t.Method("StartX1X2Game", &X1X2GameController::StartX1X2Game);
    t.Method("ChangeFollowedUFO", &X1X2GameController::ChangeFollowedUFO);
    t.Method("MoveUFOS", &X1X2GameController::MoveUFOS);
}

namespace {

// Moves an angle toward another the shorter way round, by a fraction t of the gap.
float LerpAngle(float from, float to, float t) {
    // From 350 to 10 the raw gap of -340 becomes 20, so half way gives 360, not 180. The result is
    // not wrapped back into one turn.
    float gap = std::fmod(to - from, 360.0f);
    if (gap > 180) gap -= 360;
    if (gap < -180) gap += 360;
    return from + gap * engine::Clamp01(t);
}

// Brings an angle into -180 to 180: 350 becomes -10, on the same scale as the small signed tilts
// it is blended with.
float SignedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

}  // namespace

// Start-up ---------------------------------------------------------------------------------------

void X1X2GameController::Started() {
    Start();
}

void X1X2GameController::Start() {
    // Start is reached from Started, from content and from StartX1X2Game, whichever comes first.
    // Later calls must not gather again, as that would bring back UFOs already removed and reset
    // order.
    if (started_) return;
    started_ = true;
    if (!_gameManager) _gameManager = world().FindFirst<GameManager>();
    if (engine::Camera* camera = engine::Camera::Main(world())) _mainCameraTransform = &camera->gameObject();
    _myTransform = &gameObject();
    std::string missing;  // the effect is optional here: it is never shown by the finish
    if (const engine::GameObject* blood = world().assets().Template(kBloodTemplate, &missing)) {
        _bloodPartickle = &world().Instantiate(*blood);
        _bloodPartickle->SetActive(false);
    }
    UFOS.clear();
    UFOSRB.clear();
    if (_UFOSHolder) {
        engine::Transform& holder = _UFOSHolder->transform();
        for (int i = 0; i < holder.ChildCount(); ++i) {
            engine::GameObject& ufo = holder.GetChild(i)->gameObject();
            auto bodies = ufo.GetComponentsInChildren<engine::Rigidbody>(true);
            engine::Rigidbody* body = bodies.empty() ? nullptr : bodies.front();
            if (body) {
                // The flight sets positions through MovePosition, so forces and gravity must not
                // act on the body; interpolation smooths the motion between physics steps.
                body->isKinematic = true;
                body->interpolation = engine::RigidbodyInterpolation::Interpolate;
            }
            // Both lists grow together, with an empty entry for a UFO without a body, so that one
            // index means the same UFO in each. PhysicsStep and RemoveUFO depend on this.
            UFOS.emplace_back(&ufo);
            UFOSRB.emplace_back(body);
        }
    }
    if (_stillCamHolder) _smoothUfoFollower = _stillCamHolder->GetComponent<SmoothUFOFollower>();
    order = 1;
}

void X1X2GameController::StartX1X2Game() {
    if (run) return;
    world().services().log().Log("Start X1X2");
    // Makes sure the lists and the camera reference exist even if this call comes before Started.
    Start();
    GameManager* gm = _gameManager.Get();
    if (gm) {
        gm->_gameSection = GameSection::X1X2;
        gm->HaltRunner();
    }
    // The chase camera's own view replaces the runner's.
    if (_stillCamHolder) _stillCamHolder->SetActive(true);
    // Only the camera component is switched off. ReadInput_ goes on taking its directions from the
    // object's transform.
    if (_mainCameraTransform)
        if (auto* camera = _mainCameraTransform->GetComponent<engine::Camera>()) camera->SetEnabled(false);
    if (joystick) joystick->SetActive(true);
    if (_smoothUfoFollower && !UFOS.empty()) _smoothUfoFollower->target = UFOS.back();
    run = true;
}

// Per frame: input and tilt ----------------------------------------------------------------------

void X1X2GameController::Frame() {
    if (!run) return;
    if (!ordered) LineUp_();
    ReadInput_();
    // Time since the last input: any stick movement sets it back to zero, and Tilt_ levels the
    // UFOs once it exceeds kLevelOutDelay.
    timer = _magnitude == 0 ? timer + time().DeltaTime() : 0;
    Tilt_();
}

void X1X2GameController::LineUp_() {
    // Set once, so the UFOs are not put back at the start on every frame. Content that sets
    // ordered beforehand keeps its own placement.
    ordered = true;
    for (size_t i = 0; i < UFOS.size(); ++i)
        if (UFOS[i])
            UFOS[i]->transform().SetPosition({0, 0, kLineUpStartZ + kLineUpSpacing * static_cast<float>(i)});
    if (_smoothUfoFollower && !UFOS.empty()) _smoothUfoFollower->target = UFOS.back();
}

void X1X2GameController::ReadInput_() {
    const engine::Input& in = world().input();
    _h = in.GetAxis("Horizontal");
    _v = in.GetAxis("Vertical");
    engine::Vec3 forward{0, 0, 1}, up{0, 1, 0};
    if (_mainCameraTransform) {
        const engine::Transform& cam = _mainCameraTransform->transform();
        forward = cam.Forward();
        forward.y = 0;
        // A camera looking straight up or down has almost no level part left, and normalizing that
        // would divide by zero; world forward stands in.
        forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : engine::Vec3(0, 0, 1);
        up = glm::normalize(cam.Up());
    }
    // A distance per physics step, not a speed, since PhysicsStep adds it without a time factor.
    // With an upright camera facing down the course, full right gives (sideStep, 0, forwardStep)
    // and full up gives (0, sideStep, forwardStep). The forward part does not depend on the stick.
    _direction = {(forward.z * _h + up.x * _v) * sideStep, up.y * _v * sideStep, forwardStep};
    moveDirection = _direction;
    // This is the squared length, so kInputThreshold is compared with a square: one axis at 0.5
    // counts as 0.25.
    _magnitude = _h * _h + _v * _v;
    if (_magnitude > kInputThreshold && _gameManager && !_gameManager->_playerInput)
        _gameManager->NotePlayerInput();
}

engine::Vec2 X1X2GameController::TargetTilt(const engine::Vec3& p, bool idle) {
    if (idle) return {0, 0};
    // The first value is the lean about x, taken from height, and the second the lean about z,
    // taken from sideways position. At x = 2, y = -1 they are -1 and -2 times kTiltPerUnit; in the
    // lane's centre both are zero.
    return {kTiltPerUnit * p.y, -kTiltPerUnit * p.x};
}

void X1X2GameController::Tilt_() {
    // LerpAngle clamps this fraction, so a long frame reaches the target lean without
    // overshooting.
    const float t = rotationDamping * time().DeltaTime();
    for (const auto& ufo : UFOS) {
        if (!ufo) continue;
        engine::Transform& tr = ufo->transform();
        const engine::Vec2 target = TargetTilt(tr.Position(), timer > kLevelOutDelay);
        // Far outside the lane the lean would look wrong; the UFO keeps its pose instead.
        if (std::abs(target.x) >= kTiltLimit || std::abs(target.y) >= kTiltLimit) continue;
        const engine::Vec3 now = tr.EulerAngles();
        tr.SetEulerAngles(
            {LerpAngle(SignedAngle(now.x), target.x, t), 0, LerpAngle(SignedAngle(now.z), target.y, t)});
    }
}

// Per physics step: the lane -----------------------------------------------------------------------

engine::Vec3 X1X2GameController::LaneStep(const engine::Vec3& p, const engine::Vec3& d) {
    // Each axis is tested where the step would end. If only x stays inside, the UFO slides along
    // the top or bottom edge; if x would leave, both x and y hold still, even when y alone would
    // fit. The z step is always taken, so an edge never stops the flight.
    const bool xInside = std::abs(p.x + d.x) < kLaneHalfWidth;
    const bool yInside = std::abs(p.y + d.y) < kLaneHalfHeight;
    if (xInside && yInside) return p + d;
    if (xInside) return {p.x + d.x, p.y, p.z + d.z};
    return {p.x, p.y, p.z + d.z};
}

void X1X2GameController::PhysicsStep() {
    // stopCharacter halts the movement and the lane-end check, while Frame still reads input and
    // tilts.
    if (!run || stopCharacter) return;
    for (size_t i = 0; i < UFOS.size() && i < UFOSRB.size(); ++i) {
        if (!UFOS[i] || !UFOSRB[i]) continue;
        UFOSRB[i]->MovePosition(LaneStep(UFOS[i]->transform().Position(), moveDirection));
    }
    LeaveAtLaneEnd_();
}

void X1X2GameController::LeaveAtLaneEnd_() {
    // A laneEnd of zero or less turns the check off, and UFOs then leave only by other calls to
    // Die.
    if (laneEnd <= 0) return;
    const auto flying = UFOS;  // leaving changes the list later, not now; a copy keeps it simple
    for (const auto& ufo : flying) {
        if (!ufo || ufo->transform().Position().z < laneEnd) continue;
        // A leaving UFO stays in the list until its delay has passed, so later physics steps meet
        // it again; Leaving keeps Die from being called anew each time.
        if (auto* checker = ufo->GetComponent<UFOCollisionChecker>(); checker && !checker->Leaving())
            checker->Die();
    }
}

// Hits and the end of the flight --------------------------------------------------------------------

void X1X2GameController::ShowNextMultiplier() {
    // order holds the next number to show and multiplier the last one shown. The first hit shows
    // X1 and leaves multiplier at 1 and order at 2; the third shows X3.
    const std::string banner = "X" + std::to_string(order);
    GameManager* gm = _gameManager.Get();
    // The game manager's own UI is preferred; the scene is searched only without one.
    UIManager* ui = gm && gm->_gameUIManager ? gm->_gameUIManager.Get() : world().FindFirst<UIManager>(true);
    if (ui) ui->ShowImportantMessage(banner);
    multiplier = order;
    order += 1;
    if (gm) gm->SetX1X2Value(multiplier);
}

void X1X2GameController::RemoveUFO(engine::GameObject& ufo) {
    for (size_t i = 0; i < UFOS.size(); ++i) {
        if (UFOS[i].Get() != &ufo) continue;
        // The same index goes from both lists, or the remaining UFOs would be paired with the
        // wrong bodies. A UFO that is not listed changes nothing.
        UFOS.erase(UFOS.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < UFOSRB.size()) UFOSRB.erase(UFOSRB.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void X1X2GameController::ChangeFollowedUFO() {
    // The empty list is the sign that the flight is over, so a leaving UFO has to be removed
    // before this is called.
    if (UFOS.empty()) {
        if (GameManager* gm = _gameManager.Get()) {
            gm->NoteEndCause("finished");
            gm->StageEndNewAfterTime();
        }
        if (joystick) joystick->SetActive(false);
        return;
    }
    if (_smoothUfoFollower) _smoothUfoFollower->target = UFOS.back();
}

void X1X2GameController::WriteRunStats(nlohmann::json& out) const {
    // Reports the last banner's number rather than order, which is already one ahead after a hit.
    out["multiplier"] = multiplier;
}

}  // namespace game
