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
    engine::SplineFollower* own = OwnFollower_();
    if (!own) return;
    engine::SplineFollower* leader = front.Get();
    if (!leader || !own->follow) {
        LeavePlacingTo_(*own);
        return;
    }
    // This placement is the element's last of the frame: its follower need not place it first.
    own->SetPlacedByOthers(true);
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

// Gone or switched off mid-frame, the link leaves the placing to the follower from the next
// frame on.
void DollarChild::Disabled() {
    if (engine::SplineFollower* own = own_.Get()) own->SetPlacedByOthers(false);
}

engine::SplineFollower* DollarChild::OwnFollower_() {
    if (engine::SplineFollower* own = own_.Get()) return own;
    own_ = GetComponent<engine::SplineFollower>();
    return own_.Get();
}

// The follower places its element again from the next frame on; this frame's placement, which
// it left to the link, is made now.
void DollarChild::LeavePlacingTo_(engine::SplineFollower& own) {
    if (!own.PlacedByOthers()) return;
    own.SetPlacedByOthers(false);
    own.Place();
}

}  // namespace game
