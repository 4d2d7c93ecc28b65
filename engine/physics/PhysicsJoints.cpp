// Joints: a Bullet constraint between two bodies, remade whenever a body or a setting changes.

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

bool PhysicsWorld::Impl::SettingsChanged(const JointProxy& j) {
    const Joint& c = *j.joint;
    return c.anchor != j.anchor || c.axis != j.axis || c.swingLimit != j.swingLimit ||
           c.twistLimit != j.twistLimit || c.enableCollision != j.enableCollision;
}

void PhysicsWorld::Impl::DropConstraint(JointProxy& j) {
    if (!j.constraint) return;
    sim.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

// A joint holds from when both its bodies are in the simulation, remade whenever a body or
// a setting changes; the bodies' poses at that moment are the rest pose.
void PhysicsWorld::Impl::SyncJoint(JointProxy& j) {
    auto own = bodyOn.find(j.object);
    BodyProxy* a = own != bodyOn.end() ? own->second : nullptr;
    const Rigidbody* other = j.joint->connectedBody.Get();
    BodyProxy* b = other ? other->proxy_ : nullptr;
    const bool ready = a && a->inWorld && (!other || (b && b->inWorld && b != a));
    if (j.constraint && (!ready || a != j.a || b != j.b || SettingsChanged(j))) DropConstraint(j);
    if (!j.constraint && ready) MakeConstraint(j, *a, b);
}

void PhysicsWorld::Impl::MakeConstraint(JointProxy& j, BodyProxy& a, BodyProxy* b) {
    const Joint& c = *j.joint;
    j.anchor = c.anchor;
    j.axis = c.axis;
    j.swingLimit = c.swingLimit;
    j.twistLimit = c.twistLimit;
    j.enableCollision = c.enableCollision;
    const Transform& t = j.object->transform();
    Vec3 axis = t.TransformDirection(c.axis);
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
    // The joint frame in the world: at the anchor, its x along the twist axis.
    const btTransform frame(shortestArcQuat(btVector3(1, 0, 0), ToBt(axis)),
                            ToBt(t.TransformPoint(c.anchor)));
    const btTransform inA = a.body->getWorldTransform().inverse() * frame;
    if (c.swingLimit < 180 || c.twistLimit < 180) {
        std::unique_ptr<btConeTwistConstraint> cone;
        if (b)
            cone = std::make_unique<btConeTwistConstraint>(*a.body, *b->body, inA,
                                                           b->body->getWorldTransform().inverse() * frame);
        else
            cone = std::make_unique<btConeTwistConstraint>(*a.body, inA);
        const float swing = glm::radians(std::clamp(c.swingLimit, 0.0f, 179.0f));
        const float twist = glm::radians(std::clamp(c.twistLimit, 0.0f, 179.0f));
        cone->setLimit(swing, swing, twist);
        j.constraint = std::move(cone);
    } else {
        auto ball = b ? std::make_unique<btPoint2PointConstraint>(
                            *a.body, *b->body, inA.getOrigin(),
                            (b->body->getWorldTransform().inverse() * frame).getOrigin())
                      : std::make_unique<btPoint2PointConstraint>(*a.body, inA.getOrigin());
        j.constraint = std::move(ball);
    }
    // Joints chain bodies of very different sizes (a hand on an arm); more passes keep them
    // from stretching under load.
    j.constraint->setOverrideNumSolverIterations(kJointIterations);
    j.constraint->setParam(BT_CONSTRAINT_ERP, kJointStiffness);
    sim.addConstraint(j.constraint.get(), !c.enableCollision);
    j.a = &a;
    j.b = b;
}

void PhysicsWorld::Impl::DropConstraintsOf(const BodyProxy& b) {
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) DropConstraint(*j);
}

void PhysicsWorld::AddJoint(Joint& j) {
    if (j.proxy_) return;
    Impl& m = *impl_;
    auto p = std::make_unique<JointProxy>();
    p->joint = &j;
    p->object = &j.gameObject();
    j.proxy_ = p.get();
    j.physics_ = this;
    m.Use(p->object, 1);
    m.joints.push_back(std::move(p));
    m.SyncJoint(*j.proxy_);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    Impl& m = *impl_;
    JointProxy* p = j.proxy_;
    if (!p) return;
    m.DropConstraint(*p);
    m.Use(p->object, -1);
    j.proxy_ = nullptr;
    j.physics_ = nullptr;
    std::erase_if(m.joints, [p](const auto& q) { return q.get() == p; });
}

bool PhysicsWorld::IsJointConnected(const Joint& j) const {
    return j.proxy_ && j.proxy_->constraint != nullptr;
}

}  // namespace engine
