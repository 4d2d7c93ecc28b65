#pragma once
// A link of the runner's money chain: keeps its element `offset` (a fraction of the course)
// behind the element in front, along the course. The runner tells it which one is in front.
// While it has a front it places its element itself, once a frame after every follower moved.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SplineFollower;
}

namespace game {

class DollarChild : public engine::Component {
public:
    static constexpr double kDefaultOffset = 0.007;
    // How quickly a link closes a gap that opened (a re-spacing, a changed offset).
    static constexpr float kLinkSmoothing = 12;

    double offset = kDefaultOffset;
    engine::Ref<engine::SplineFollower> front;

    void LateFrame() override;
    void Disabled() override;

private:
    engine::SplineFollower* OwnFollower_();
    void LeavePlacingTo_(engine::SplineFollower& own);

    engine::Ref<engine::SplineFollower> own_;  // found once, looked up again if it goes
    engine::Ref<engine::SplineFollower> lastFront_;
    double lastFrontPercent_ = 0;
};

}  // namespace game
