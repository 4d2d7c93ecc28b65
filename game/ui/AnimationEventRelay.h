#pragma once
// Animation events reach only the components of the animator's own object. A panel's animator
// calls Fire() here, and onFire passes it on to whatever content binds: handlers of the
// interface manager on the canvas root, or groups to show and hide.

#include "engine/scene/Component.h"
#include "engine/ui/BoundEvent.h"

namespace game {

class AnimationEventRelay : public engine::Component {
public:
    engine::ClickEvent onFire;

    void Fire() { onFire.Invoke(); }
};

}  // namespace game
