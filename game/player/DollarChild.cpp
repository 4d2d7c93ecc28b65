#include "game/player/DollarChild.h"

#include "engine/loop/Time.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflect.h"
#include "engine/spline/SplineFollower.h"

namespace game {

ZUVO_COMPONENT(DollarChild, engine::Component) {
    t.Field("offset", &DollarChild::offset);
    t.Field("front", &DollarChild::front);
}

engine::SplineFollower* DollarChild::OwnFollower_() {
    if (engine::SplineFollower* own = own_.Get()) return own;
    own_ = GetComponent<engine::SplineFollower>();
    return own_.Get();
}

// After every follower has moved this frame, so the link reads where its front is now.
void DollarChild::LateFrame() {
    engine::SplineFollower* own = OwnFollower_();
    engine::SplineFollower* leader = front.Get();
    if (!own || !leader || !own->follow) return;
    // Moving with the front keeps the spacing while running; only a changed gap is eased.
    double percent = own->percent;
    if (leader == lastFront_.Get())
        percent += leader->percent - lastFrontPercent_;
    else
        lastFront_ = leader;
    lastFrontPercent_ = leader->percent;
    const double target = leader->percent - offset;
    const double k = engine::Clamp01(time().DeltaTime() * kLinkSmoothing);
    own->SetPercent(percent + (target - percent) * k);
}

}  // namespace game
