/*
 * Reaches transform, world, time and name through the owning object, and reports enabled changes
 * to the world.
 */
#include "engine/scene/Component.h"

#include "engine/loop/World.h"
#include "engine/routine/RoutineSet.h"

namespace engine {

Component::Component() = default;
// Defined here because deleting the RoutineSet needs its full type, which the header only
// declares.
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }
const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before an owner exists, only the flag changes.
    if (owner_) owner_->world().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

}  // namespace engine
