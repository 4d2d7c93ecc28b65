#pragma once
// Drives the hand-built camera rig behind and above the runner. The framing comes from the
// CamSetup in use (the default one, a "Cam" volume's, a cut scene's); a framing with a still pose
// flies the rig there instead of following. It can hold the runner inside the view at chosen
// screen edges and carries the level's rain effect along.
//
// Rig, found by child index: this object is the holder; child 0 the input-offset node -> its
// child 0 the follow point -> its child 0 the lerp node -> its child 0 the handy-cam animator;
// child 1 the look-at point; child 2 the orbit -> its child 0 the orbit end point. The camera is
// the first Camera in the hierarchy.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CamSetup.h"

namespace engine {
class Animator;
class Camera;
class VirtualCamera;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class ZuvoPlayerController;

class CameraFollow : public engine::Component {
public:
    engine::Ref<ZuvoPlayerController> _player;
    CamSetup _defaultCamSetup;
    // The framing in use; it belongs to a trigger, a cut scene or to _defaultCamSetup.
    CamSetup* _currentCamSetup = nullptr;
    float _distanceToTargetS = 0;
    float _heightOffsetS = 0;
    float _distanceToTargetT = 0;
    float _heightOffsetT = 0;
    float _dampT = 0;
    float dampMultiplier = 1;
    float _normalCamFOV = 60;
    engine::Ref<engine::GameObject> _stillCam;
    float _stillCamFOV = 60;
    // The runner in view coordinates: x, y 0..1 from the bottom left, z the depth.
    engine::Vec3 _playerViewPoint{0, 0, 0};
    bool keepPlayerInView = false;
    bool start = false;
    bool _effect = false;
    engine::Transform* _effectLookTransform = nullptr;

    // Rig members, found by Setup (or by the first framing applied before it).
    engine::Ref<engine::Camera> _camera;
    engine::Transform* _camHolderTransform = nullptr;
    engine::Transform* _cameraInputOffsetTransform = nullptr;
    engine::Transform* _camFollowTransform = nullptr;
    engine::Transform* _cameraLerpTransform = nullptr;
    engine::Ref<engine::Animator> _handyCamAnim;
    engine::Transform* _camLookAt = nullptr;
    engine::Transform* _camOrbit = nullptr;
    engine::Transform* _camOrbitZPos = nullptr;

    // Starts following the runner: finds the rig, frees the lerp node, look-at point and orbit
    // into the world, and arms edge holding one second later.
    void Setup(ZuvoPlayerController* player);
    void Staring();
    // Makes camSetup the framing in use. The camera keeps a pointer: camSetup must outlive its use.
    void SetCamControlValues(CamSetup& camSetup);
    // Back to the default framing on leaving a volume whose framing says so; a positive
    // overWriteDefaultCamDamp of the framing left becomes the default's damping from then on.
    void ReturnToDefault(const CamSetup& leaving);
    // Pulls the camera in for a second after an enemy dies.
    void EnemyDieEffect(engine::Transform* enemy);
    void EndEffect();
    void CheckPlayerInView();
    // The runner drops into a pit or the water: from here the rig keeps the height of the
    // surface it fell from and turns to look down at the runner, rather than going under the
    // ground with it. Following a new run (Setup) ends it.
    void FollowFall();
    bool FollowingFall() const { return followingFall_; }

    void Frame() override;
    void PhysicsStep() override;

private:
    bool FindRig_();
    bool StillMode_() const { return static_cast<bool>(_stillCam); }
    engine::Transform* PlayerTransform_() const;
    void PlaceRain_();
    void PlaceOrbit_(const engine::Vec3& playerPosition);
    void LookDownAtFall_(const engine::Vec3& playerPosition);

    bool rigFound_ = false;
    // A virtual camera riding on the lerp node: the game view of a camera brain.
    engine::Ref<engine::VirtualCamera> rigView_;
    // Where the rig puts the follow point under the input-offset node; a still pose moves the
    // follow point away, and following again puts it back.
    engine::Vec3 followPointLocalPosition_{0};
    engine::Quat followPointLocalRotation_{1, 0, 0, 0};
    engine::Ref<GameManager> gameManager_;
    bool followingFall_ = false;
    float fallSurface_ = 0;  // the height the runner fell from
};

}  // namespace game
