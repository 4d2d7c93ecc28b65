/*
 * Ties a joint component to the physics world: enabling it adds the joint, while disabling or
 * destroying it removes the joint if it still has a world and a proxy. Without both of those it
 * counts as not connected.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"

namespace engine {

Joint::~Joint() {
    if (physics_ && proxy_) physics_->RemoveJoint(*this);
}

bool Joint::IsConnected() const {
    return physics_ && proxy_ && physics_->IsJointConnected(*this);
}

void Joint::Enabled() {
    EnablePhysics(world()).AddJoint(*this);
}

void Joint::Disabled() {
    if (physics_ && proxy_) physics_->RemoveJoint(*this);
}

ZUVO_COMPONENT(Joint, Component) {
    t.Field("connectedBody", &Joint::connectedBody);
    t.Field("anchor", &Joint::anchor);
    t.Field("axis", &Joint::axis);
    t.Field("swingLimit", &Joint::swingLimit);
    t.Field("twistLimit", &Joint::twistLimit);
    t.Field("enableCollision", &Joint::enableCollision);
}

}  // namespace engine
