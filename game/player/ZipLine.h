#pragma once
// What both slide sections share: fitting a pipe between two anchors, moving the crane along it
// and carrying the runner who hangs from the crane.

#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

namespace game {

class GameManager;
class ZuvoPlayerController;

namespace zipline {

// The pipe's mesh is this long along its local z.
inline constexpr float kPipeLength = 60;
// The runner's root hangs this far below the crane.
inline constexpr float kHangDrop = 2.3f;
// Seconds the runner takes to reach up to the crane.
inline constexpr float kGrabSeconds = 0.3f;
// Sideways lean of the hanging runner per unit of swing, degrees.
inline constexpr float kSwingDegrees = 14;

struct Fit {
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
    float scaleFactor = 1;
    float craneStartZ = 0;
};

// Where the pipe goes between anchors a and b, laid along `forward` and tilted down by the angle
// between the two. Anchors at the same point give no fit.
bool FitBetween(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& forward, Fit& fit);

// Places pipe and crane as fitted: the crane hangs under the pipe, unstretched, at its start.
void Place(const Fit& fit, engine::GameObject& pipe, engine::GameObject& crane);

// Moves the crane toward its end point; speed is in world units per second.
void MoveCrane(engine::GameObject& crane, const engine::Vec3& end, float speed, float scaleFactor, float dt);

// The runner who rides a slide: taken off the course while it hangs, put back on it after.
class Rider {
public:
    void Grab(ZuvoPlayerController& runner);
    // The start of a slide: the runner boards unless one already rides, and each boarding
    // counts as a slide ridden in the level's tally.
    void Board(ZuvoPlayerController* runner, GameManager* level);
    // Every frame of the ride: hangs under the crane, leaning with the swipe.
    void Hang(const engine::GameObject& crane, float dt);
    void LetGo();
    // A frame of the slide: the crane moves on towards its end and carries whoever rides.
    void Ride(engine::GameObject& crane, const engine::Vec3& end, float speed, float scaleFactor, float dt);
    bool Riding() const { return runner_.Get() != nullptr; }

private:
    engine::Ref<ZuvoPlayerController> runner_;
    engine::Vec3 from_{0, 0, 0};
    float held_ = 0;
};

}  // namespace zipline
}  // namespace game
