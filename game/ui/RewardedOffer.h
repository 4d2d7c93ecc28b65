#pragma once
// Stand-in for a rewarded video offer. There is no ad network: showing the offer records it with
// the publisher service, which reports it watched at once, and then grants the reward through
// onEarned (bound in content to the interface's matching ...Earned handler).

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/BoundEvent.h"

namespace game {

class RewardedOffer : public engine::Component {
public:
    std::string placement;
    engine::ClickEvent onEarned;

    void Show();
};

}  // namespace game
