#pragma once
// The multiplier finish: the player steers a flock of UFOs down a lane of breakable targets
// with the on-screen joystick. Each UFO that hits a target shows the next multiplier banner
// ("X1", "X2", ...) and drops out; the chase camera follows the last one still flying, and the
// stage ends when none is left. The last banner shown is the level's gem multiplier.
//
// The flock is lined up on its first running frame and then advances forwardStep units per
// physics step (sideStep sideways at full deflection), held inside a lane 18 units wide and 10
// high around the course centre line.

#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/level/RunStats.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GameManager;
class SmoothUFOFollower;

class X1X2GameController : public engine::Component, public RunStatsSource {
public:
    static constexpr const char* kBloodTemplate = "BloodParticle";
    static constexpr float kLineUpStartZ = 80;
    static constexpr float kLineUpSpacing = 12;
    static constexpr float kLaneHalfWidth = 9;
    static constexpr float kLaneHalfHeight = 5;
    static constexpr float kInputThreshold = 0.1f;
    static constexpr float kLevelOutDelay = 0.6f;
    static constexpr float kTiltPerUnit = 5;
    static constexpr float kTiltLimit = 25;

    engine::Ref<engine::GameObject> _myTransform;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::GameObject> _mainCameraTransform;
    engine::Ref<engine::GameObject> _bloodPartickle;
    engine::Ref<engine::GameObject> _stillCamHolder;  // carries the SmoothUFOFollower
    engine::Ref<engine::GameObject> _UFOSHolder;
    std::vector<engine::Ref<engine::GameObject>> UFOS;
    std::vector<engine::Ref<engine::Rigidbody>> UFOSRB;
    engine::Vec3 moveDirection{0, 0, 0};
    bool stopCharacter = false;
    float _magnitude = 0;
    float _h = 0;
    float _v = 0;
    engine::Vec3 _direction{0, 0, 0};
    bool run = false;
    engine::Ref<SmoothUFOFollower> _smoothUfoFollower;
    int order = 1;
    float timer = 0;
    bool ordered = false;
    float rotationDamping = 6;
    float _dampT = 2;
    float AmbientSpeed = 100;
    float RotationSpeed = 200;
    bool isGoing = false;

    // The joystick's interface object, shown while the flock flies.
    engine::Ref<engine::GameObject> joystick;
    // World z where the lane ends: a UFO flying past it leaves the flock without a banner, so a
    // flock that misses every target still ends the stage. 0: the lane has no end.
    float laneEnd = 0;
    // Units per physics step: forward always, sideways and up/down at full deflection.
    float forwardStep = 1;
    float sideStep = 1;
    // The last multiplier shown (0 before the first hit).
    int multiplier = 0;

    void Started() override;
    void Frame() override;
    void PhysicsStep() override;

    void Start();
    // Starts the finish: the runner stops, the chase camera takes over the view, the joystick
    // appears and the flock flies. Bound to the stage's finish by content.
    void StartX1X2Game();
    // Hands the chase camera to the last UFO still flying, or ends the stage when none is left.
    void ChangeFollowedUFO();
    void MoveUFOS() {}

    // A hit: shows the next banner, which becomes the level's multiplier.
    void ShowNextMultiplier();
    // Takes a UFO and its body out of the flock.
    void RemoveUFO(engine::GameObject& ufo);

    // The flock's lane step from p for a per-step movement d: sideways and up/down while inside
    // the lane, always d.z forward.
    static engine::Vec3 LaneStep(const engine::Vec3& p, const engine::Vec3& d);
    // The tilt a UFO at world position p leans to (pitch, roll in degrees), or level when idle.
    static engine::Vec2 TargetTilt(const engine::Vec3& p, bool idle);

    void WriteRunStats(nlohmann::json& run) const override;

private:
    void ReadInput_();
    void LineUp_();
    void Tilt_();
    void LeaveAtLaneEnd_();
    bool started_ = false;
};

}  // namespace game
