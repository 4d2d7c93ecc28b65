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

// After every follower has moved this frame, so the link reads where its front is now.
void DollarChild::LateFrame() {
    auto* own = GetComponent<engine::SplineFollower>();
    engine::SplineFollower* leader = front.Get();
    if (!own || !leader || !own->follow) return;
    // Moving with the front keeps the spacing while running; only a changed gap is eased.
    double percent = own->percent;
    if (leader == lastFront_.Get()) percent += leader->percent - lastFrontPercent_;
    lastFront_ = leader;
    lastFrontPercent_ = leader->percent;
    const double target = leader->percent - offset;
    const double k = engine::Clamp01(time().DeltaTime() * kLinkSmoothing);
    own->SetPercent(percent + (target - percent) * k);
}

}  // namespace game
