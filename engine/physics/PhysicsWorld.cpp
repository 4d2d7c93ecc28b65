#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsWorld::Impl::Impl() {
    simFilter.ignored = &ignored;
    sim.getPairCache()->setOverlapFilterCallback(&simFilter);
    sim.setGravity(ToBt(gravity));
    // Bullet grows a moving box by this margin in its tree and re-inserts (and searches) it only
    // once it leaves. Its own 5 cm is less than a running limb moves in a step, so every bone of
    // a crowd would be re-inserted every step; half a metre lets most steps pass.
    gDbvtMargin = kSimTreeMargin;
    // Static things are placed by hand when they move; only moving ones are refreshed.
    sim.setForceUpdateAllAabbs(false);
}

void PhysicsWorld::Impl::AddToQuery(ColliderProxy& p, int group, int mask) {
    p.queryGroup = group;
    p.queryMask = mask;
    // Joins the broadphase with its box: a tree built from boxes all in one place is a list.
    PlaceQueryBox(p, false);
}

void PhysicsWorld::Impl::PutInBroadphase(ColliderProxy& p, const btVector3& lo, const btVector3& hi) {
    if (p.leaf)
        triggerBroadphase.Place(p, lo, hi);
    else
        triggerBroadphase.Add(p, lo, hi);
}

// Sets the collider's box in the query world from its pose there. A moving one keeps a grown
// box in the broadphase for as long as its own box stays inside: the pairs it has are then a
// few more than it touches, and the trigger pass drops those by their own boxes.
void PhysicsWorld::Impl::PlaceQueryBox(ColliderProxy& p, bool moving) {
    btCollisionObject& object = *p.query;
    p.placedValid = false;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    // Bullet leaves an absurdly large box where it was; its pairs then stand for whatever it touches.
    if ((hi - lo).length2() >= btScalar(1e12)) {
        p.boxMin = btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
        p.boxMax = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        p.loose = false;
        PutInBroadphase(p, p.boxMin, p.boxMax);
        return;
    }
    p.boxMin = lo;
    p.boxMax = hi;
    if (moving) {
        if (p.loose && p.looseMin.x() <= lo.x() && p.looseMin.y() <= lo.y() && p.looseMin.z() <= lo.z() &&
            hi.x() <= p.looseMax.x() && hi.y() <= p.looseMax.y() && hi.z() <= p.looseMax.z())
            return;
        const btVector3 margin(kLooseMargin, kLooseMargin, kLooseMargin);
        lo -= margin;
        hi += margin;
        p.looseMin = lo;
        p.looseMax = hi;
    }
    p.loose = moving;
    PutInBroadphase(p, lo, hi);
}

void PhysicsWorld::Impl::AddObjectToSim(btCollisionObject& object, int group, int mask) {
    if (auto* body = btRigidBody::upcast(&object))
        sim.addRigidBody(body, group, mask);
    else
        sim.addCollisionObject(&object, group, mask);
    sim.updateSingleAabb(&object);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) {
        DropConstraint(*j);
        j->joint->proxy_ = nullptr;
        j->joint->physics_ = nullptr;
    }
    for (auto& p : colliders) {
        if (!p->collider) continue;
        if (p->solid) sim.removeCollisionObject(p->solid.get());
        p->collider->proxy_ = nullptr;
        p->collider->physics_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) sim.removeRigidBody(b->body.get());
        b->rb->proxy_ = nullptr;
        b->rb->physics_ = nullptr;
    }
}

// Colliders that left are dropped from the list in one pass, which keeps unloading a scene
// of many colliders linear.
void PhysicsWorld::Impl::DropLeftColliders() {
    if (leftColliders == 0) return;
    std::erase_if(colliders, [](const auto& p) { return p->collider == nullptr; });
    leftColliders = 0;
}

// Pairs are filtered by the layer matrix when they form; after a change every collider and
// body joins its broadphase again, so pairs form or go by the new matrix.
void PhysicsWorld::Impl::RefilterIfMatrixChanged() {
    if (matrixVersion == LayerMatrix::Version()) return;
    matrixVersion = LayerMatrix::Version();
    for (auto& p : colliders) p->stale = true;
    for (auto& b : bodies)
        if (b->inWorld) {
            RemoveFromSim(*b);
            AddToSim(*b);
        }
}

// With nothing dynamic there is nothing to simulate; kinematic bodies still take their
// motion as velocity, as the simulation would.
void PhysicsWorld::Impl::Simulate() {
    bool dynamic = false;
    for (auto& b : bodies) dynamic = dynamic || !b->kinematic;
    if (dynamic) {
        sim.stepSimulation(dt, 0, dt);
        return;
    }
    for (auto& b : bodies) b->body->saveKinematicState(dt);
}

// Colliders set up right after joining (fields assigned after AddComponent) are seen by
// queries before the next step.
void PhysicsWorld::Impl::SyncJoined() {
    for (std::uint32_t id : joined)
        if (ColliderProxy* p = FindCollider(id)) SyncCollider(*p);
    joined.clear();
}

void PhysicsWorld::Impl::Step() {
    joined.clear();
    DropLeftColliders();
    RefilterIfMatrixChanged();
    for (auto& p : colliders) SyncCollider(*p);
    for (auto& b : bodies) SyncBodyParams(*b);
    retiredShapes.clear();
    for (auto& b : bodies) PrepareBody(*b);
    for (auto& j : joints) SyncJoint(*j);
    Simulate();
    WriteBack();
    PlaceAttachedQueries();
    FindTriggerContacts();
    std::vector<ContactChange> changes;
    contacts.Update(touching, changes);
    Deliver(MakeDeliveries(changes));
}

// PhysicsWorld -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->world = &world;
}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
    impl_->sim.setGravity(ToBt(gravity));
    for (auto& b : impl_->bodies) b->body->setGravity(impl_->BodyGravity(*b));
}

void PhysicsWorld::PhysicsStep(World& world) {
    impl_->dt = world.time().FixedDeltaTime();
    impl_->Step();
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.proxy_) return;
    Impl& m = *impl_;
    auto p = std::make_unique<ColliderProxy>();
    p->id = m.nextId++;
    p->collider = &c;
    p->object = &c.gameObject();
    p->query = std::make_unique<btCollisionObject>();
    p->query->setUserPointer(p.get());
    p->query->setUserIndex(kColliderTag);
    ColliderProxy& ref = *p;
    c.proxy_ = p.get();
    c.physics_ = this;
    if (m.colliderById.size() <= ref.id) m.colliderById.resize(ref.id + 1, nullptr);
    m.colliderById[ref.id] = &ref;
    m.colliders.push_back(std::move(p));
    m.Use(ref.object, 1);
    m.SyncCollider(ref);
    m.joined.push_back(ref.id);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
    Impl& m = *impl_;
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    std::vector<ContactChange> ended;
    m.contacts.RemoveAllOf(p->id, ended);
    std::vector<Delivery> exits = notify ? m.MakeDeliveries(ended) : std::vector<Delivery>{};
    BodyProxy* body = p->body;
    m.Detach(*p);
    // The compound must let go of the shape before the shape goes.
    if (body && body->compoundDirty) m.RebuildCompound(*body);
    m.Use(p->object, -1);
    c.proxy_ = nullptr;
    c.physics_ = nullptr;
    m.colliderById[p->id] = nullptr;
    p->collider = nullptr;
    p->object = nullptr;
    p->solid.reset();
    p->query.reset();
    p->shape.reset();
    ++m.leftColliders;
    m.Deliver(exits);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.proxy_) return;
    Impl& m = *impl_;
    auto b = std::make_unique<BodyProxy>();
    b->id = m.nextId++;
    b->rb = &rb;
    b->object = &rb.gameObject();
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get(), btVector3(0.1f, 0.1f, 0.1f));
    info.m_friction = kFriction;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(kBodyTag);
    b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b->kinematic = rb.isKinematic;
    b->detect = rb.detectCollisions;
    b->gravity = rb.useGravity;
    BodyProxy& ref = *b;
    rb.proxy_ = b.get();
    rb.physics_ = this;
    m.bodyOn.emplace(ref.object, &ref);  // keeps an earlier body of the same object
    ++m.bodyGeneration;
    m.bodies.push_back(std::move(b));
    m.writeOrderDirty = true;
    m.Use(ref.object, 1);
    m.SyncBodyParams(ref);
    m.UpdateContinuous(ref);
    // Colliders below join it at the next step; until then they stand where they are.
    ref.writtenPosition = ref.object->transform().Position();
    ref.writtenRotation = ref.object->transform().Rotation();
    Teleport(*ref.body, ToBt(ref.writtenPosition, ref.writtenRotation));
    ref.placed = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& m = *impl_;
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    const std::vector<ColliderProxy*> attached = b->attached;
    for (ColliderProxy* p : attached) {
        p->body = nullptr;
        p->childIndex = -1;
        p->stale = true;
    }
    m.DropConstraintsOf(*b);
    m.RemoveFromSim(*b);
    auto on = m.bodyOn.find(b->object);
    if (on != m.bodyOn.end() && on->second == b) {
        m.bodyOn.erase(on);
        for (auto& other : m.bodies)
            if (other.get() != b && other->object == b->object) {
                m.bodyOn.emplace(other->object, other.get());
                break;
            }
    }
    ++m.bodyGeneration;
    m.Use(b->object, -1);
    rb.proxy_ = nullptr;
    m.writeOrderDirty = true;
    Impl::EraseById(m.bodies, b);
    // Its colliders are static (or join a body further up) from now on.
    for (ColliderProxy* p : attached) m.SyncCollider(*p);
}

void PhysicsWorld::ForgetBody(const Rigidbody& rb) {
    std::erase_if(impl_->ignored, [&rb](const BodyPair& p) { return p.first == &rb || p.second == &rb; });
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rb, bool sleeping) {
    BodyProxy* b = rb.proxy_;
    if (!b || b->kinematic) return;
    if (sleeping) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        rb.velocity = b->pulledVelocity = Vec3(0);
        rb.angularVelocity = b->pulledAngularVelocity = Vec3(0);
        b->body->forceActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

bool PhysicsWorld::IsBodySleeping(const Rigidbody& rb) const {
    const BodyProxy* b = rb.proxy_;
    return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::IgnoreCollision(const Rigidbody& a, const Rigidbody& b, bool ignore) {
    Impl& m = *impl_;
    if (&a == &b) return;
    const BodyPair key = MakeBodyPair(&a, &b);
    const bool bothIn = a.proxy_ && b.proxy_ && a.proxy_->inWorld && b.proxy_->inWorld;
    if (ignore) {
        if (!m.ignored.insert(key).second) return;
        if (bothIn)
            m.sim.getPairCache()->removeOverlappingPair(a.proxy_->body->getBroadphaseHandle(),
                                                        b.proxy_->body->getBroadphaseHandle(),
                                                        &m.simDispatcher);
    } else {
        if (!m.ignored.erase(key)) return;
        // Re-entering the broadphase lets the pair form again.
        if (bothIn) {
            m.RemoveFromSim(*a.proxy_);
            m.AddToSim(*a.proxy_);
        }
    }
}

bool PhysicsWorld::IsCollisionIgnored(const Rigidbody& a, const Rigidbody& b) const {
    return impl_->ignored.count(MakeBodyPair(&a, &b)) != 0;
}

size_t PhysicsWorld::ColliderCount() const {
    return impl_->colliders.size() - impl_->leftColliders;
}
size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::TriggerContactCount() const {
    return impl_->contacts.Count();
}

void PhysicsWorld::ObjectDestroyed(GameObject& obj) {
    if (!impl_->proxiesOn.count(&obj)) return;
    // Normally everything left through Disabled already; this catches what did not.
    std::vector<Ref<Component>> components;
    for (const auto& c : obj.Components()) components.emplace_back(c.get());
    for (const auto& ref : components) {
        if (auto* collider = dynamic_cast<Collider*>(ref.Get())) RemoveCollider(*collider, true);
        if (auto* body = dynamic_cast<Rigidbody*>(ref.Get())) RemoveBody(*body);
        if (auto* joint = dynamic_cast<Joint*>(ref.Get())) RemoveJoint(*joint);
    }
}

PhysicsWorld& EnablePhysics(World& world) {
    return world.SystemOf<PhysicsWorld>(world);
}

}  // namespace engine
