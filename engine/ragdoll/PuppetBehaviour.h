#pragma once
// What a character does with its puppet: stays pinned (Puppet), lets go (Unpinned) or pulls
// itself back up (GetUp).

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/BoundEvent.h"

namespace engine {

class Puppet;

enum class PuppetBehaviourState { Puppet, Unpinned, GetUp };

class PuppetBehaviour : public Component {
public:
    Ref<Puppet> puppet;  // null: the Puppet on this object, above it or below it
    PuppetBehaviourState state = PuppetBehaviourState::Puppet;
    float getUpTime = 1;      // seconds to pin back up after GetUp()
    BoundEvent<> onUnpinned;  // once per switch to Unpinned

    // Releases the pins (the bones fall) and reports it; nothing happens when already unpinned.
    void Unpin();
    // From Unpinned: brings the pins back over getUpTime, then returns to Puppet.
    void GetUp();
    Puppet* TargetPuppet() const;

    void PhysicsStep() override;

private:
    float pinBeforeUnpin_ = 1;
    float getUpTimer_ = 0;
};

}  // namespace engine
