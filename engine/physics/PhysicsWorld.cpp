#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace physics_detail;

namespace {

// Simulation groups: static and kinematic things only meet dynamic bodies.
enum SimGroup : int { kSimDynamic = 1, kSimStatic = 2, kSimKinematic = 4 };
int SimMask(int group) {
    return group == kSimDynamic ? (kSimDynamic | kSimStatic | kSimKinematic) : kSimDynamic;
}

// Query groups: a pair is only made when one side is a trigger and one side has a body, so two
// static colliders never meet and plain solid pairs stay out of the trigger pass.
enum QueryGroup : int { kStaticSolid = 1, kStaticTrigger = 2, kBodySolid = 4, kBodyTrigger = 8 };
int QueryGroupOf(bool hasBody, bool trigger) {
    if (hasBody) return trigger ? kBodyTrigger : kBodySolid;
    return trigger ? kStaticTrigger : kStaticSolid;
}
int QueryMask(int group) {
    switch (group) {
        case kStaticSolid:
            return kBodyTrigger;
        case kStaticTrigger:
            return kBodySolid | kBodyTrigger;
        case kBodySolid:
            return kStaticTrigger | kBodyTrigger;
        default:
            return kStaticSolid | kStaticTrigger | kBodySolid | kBodyTrigger;
    }
}

constexpr float kFriction = 0.6f;
constexpr float kMinMass = 1e-4f;
// Below these speeds for a while a body goes to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kMaxRayDistance = 1e6f;
constexpr int kJointIterations = 30;
constexpr float kJointStiffness = 0.8f;  // share of a joint's drift corrected per step

// Bullet damps by (1 - d)^dt each step; this d gives v / (1 + drag * dt) instead.
float BulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

btVector3 AxisFactor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                     RigidbodyConstraints z) {
    return btVector3(HasConstraint(c, x) ? 0 : 1, HasConstraint(c, y) ? 0 : 1, HasConstraint(c, z) ? 0 : 1);
}

// Puts a body somewhere without Bullet reading the jump as motion.
void Teleport(btRigidBody& body, const btTransform& pose) {
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.updateInertiaTensor();
}

ColliderProxy* ColliderOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderTag ? static_cast<ColliderProxy*>(o->getUserPointer())
                                                  : nullptr;
}
BodyProxy* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyTag ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}

bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.height == b.height &&
           a.direction == b.direction;
}

bool MasksMatch(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
}

using BodyPair = std::pair<const Rigidbody*, const Rigidbody*>;
BodyPair MakeBodyPair(const Rigidbody* a, const Rigidbody* b) {
    return std::less<const Rigidbody*>()(a, b) ? BodyPair{a, b} : BodyPair{b, a};
}
struct BodyPairHash {
    size_t operator()(const BodyPair& p) const {
        const size_t h = std::hash<const void*>()(p.first);
        return h ^ (std::hash<const void*>()(p.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};
using BodyPairSet = std::unordered_set<BodyPair, BodyPairHash>;

struct SimFilter final : btOverlapFilterCallback {
    const BodyPairSet* ignored = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!MasksMatch(p0, p1)) return false;
        if (ignored->empty()) return true;
        const BodyProxy* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const BodyProxy* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !(a && b && ignored->count(MakeBodyPair(a->rb, b->rb)));
    }
};

struct QueryFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!MasksMatch(p0, p1)) return false;
        const ColliderProxy* a = ColliderOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ColliderProxy* b = ColliderOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // Parts of one body never sense each other.
        return !(a && b && a->body && a->body == b->body);
    }
};

PlacedShape PlaceOf(const ColliderProxy& p) {
    const btTransform& w = p.query->getWorldTransform();
    const btMatrix3x3& m = w.getBasis();
    const glm::mat3 axes(FromBt(m.getColumn(0)), FromBt(m.getColumn(1)), FromBt(m.getColumn(2)));
    return Place(p.scaled, FromBt(w.getOrigin()), axes);
}

// Walks the query broadphase along a ray and tests the shapes it meets exactly; keeps the
// nearest hit or every hit.
struct RayWalk final : btBroadphaseRayCallback {
    RayWalk(const Vec3& from, const Vec3& unitDirection, float length, unsigned mask, bool triggers, bool all)
        : origin(from),
          direction(unitDirection),
          maxDistance(length),
          layerMask(mask),
          includeTriggers(triggers),
          keepAll(all) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const ColliderProxy* p = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p || !p->detect || (p->trigger && !includeTriggers)) return true;
        const int layer = p->object->Layer();
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return true;
        float distance;
        Vec3 normal;
        if (!RayHit(PlaceOf(*p), origin, direction, maxDistance, distance, normal)) return true;
        hits.push_back({p, distance, normal});
        if (!keepAll) {
            // Only something nearer can matter from now on.
            maxDistance = distance;
            m_lambda_max = distance;
        }
        return true;
    }

    struct Found {
        const ColliderProxy* proxy;
        float distance;
        Vec3 normal;
    };
    Vec3 origin, direction;
    float maxDistance;
    unsigned layerMask;
    bool includeTriggers, keepAll;
    std::vector<Found> hits;
};

// A contact change on its way to the components. Enter and stay name the contact (which must
// still be on when delivered); exits hold the colliders themselves, which may be leaving.
struct Delivery {
    ContactEvent event = ContactEvent::Enter;
    PairKey key = 0;
    std::uint64_t serial = 0;
    Ref<Collider> a, b;
    Ref<GameObject> aBody, bBody;
};

// Handlers may add components or end the contact; the list is read afresh for each call, and
// nothing is touched once valid() says the contact (and so possibly the object) is gone.
template <class Valid>
void CallObject(GameObject& obj, ContactEvent event, Collider& other, const Valid& valid) {
    for (size_t i = 0; valid() && i < obj.Components().size(); ++i) {
        Component* c = obj.Components()[i].get();
        switch (event) {
            case ContactEvent::Enter:
                c->TriggerEnter(other);
                break;
            case ContactEvent::Stay:
                c->TriggerStay(other);
                break;
            case ContactEvent::Exit:
                c->TriggerExit(other);
                break;
        }
    }
}

template <class Valid>
void CallSide(GameObject& obj, GameObject* bodyObject, ContactEvent event, Collider& other,
              const Valid& valid) {
    CallObject(obj, event, other, valid);
    if (bodyObject && bodyObject != &obj && valid()) CallObject(*bodyObject, event, other, valid);
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl() {
        simFilter.ignored = &ignored;
        sim.getPairCache()->setOverlapFilterCallback(&simFilter);
        query.getPairCache()->setOverlapFilterCallback(&queryFilter);
        sim.setGravity(ToBt(gravity));
        // Static things are placed by hand when they move; only moving ones are refreshed.
        sim.setForceUpdateAllAabbs(false);
        query.setForceUpdateAllAabbs(false);
        // Many movers each step: pair them against the trees once in the broadphase pass
        // rather than on every single update.
        queryBroadphase.m_deferedcollide = true;
        simBroadphase.m_deferedcollide = true;
    }

    ~Impl() {
        for (auto& j : joints) {
            DropConstraint(*j);
            j->joint->proxy_ = nullptr;
            j->joint->physics_ = nullptr;
        }
        for (auto& p : colliders) {
            if (!p->collider) continue;
            if (p->inQuery) query.removeCollisionObject(p->query.get());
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

    // Lookups ------------------------------------------------------------------------------

    ColliderProxy* FindCollider(std::uint32_t id) const {
        auto it = std::lower_bound(colliders.begin(), colliders.end(), id,
                                   [](const auto& p, std::uint32_t v) { return p->id < v; });
        return it != colliders.end() && (*it)->id == id && (*it)->collider ? it->get() : nullptr;
    }

    BodyProxy* ResolveBody(const GameObject* obj) const {
        if (bodyOn.empty()) return nullptr;
        for (const GameObject* o = obj; o; o = o->Parent()) {
            auto it = bodyOn.find(o);
            if (it != bodyOn.end()) return it->second;
        }
        return nullptr;
    }

    template <class List, class T>
    static void EraseById(List& list, const T* item) {
        auto it = std::lower_bound(list.begin(), list.end(), item->id,
                                   [](const auto& p, std::uint32_t v) { return p->id < v; });
        if (it != list.end() && it->get() == item) list.erase(it);
    }

    void Use(const GameObject* obj, int delta) {
        auto it = proxiesOn.find(obj);
        if (it == proxiesOn.end()) {
            if (delta > 0) proxiesOn.emplace(obj, delta);
            return;
        }
        it->second += delta;
        if (it->second <= 0) proxiesOn.erase(it);
    }

    // Colliders ----------------------------------------------------------------------------

    static btTransform LocalPose(const ColliderProxy& p, const BodyProxy& b, const Vec3& pos,
                                 const Quat& rot) {
        if (p.object == b.object) return btTransform(btQuaternion::getIdentity(), ToBt(p.scaled.center));
        const Transform& bt = b.object->transform();
        const Quat inv = glm::inverse(bt.Rotation());
        return ToBt(inv * (pos + rot * p.scaled.center - bt.Position()), glm::normalize(inv * rot));
    }

    void Detach(ColliderProxy& p) {
        if (p.inQuery) {
            query.removeCollisionObject(p.query.get());
            p.inQuery = false;
        }
        if (p.solid) {
            sim.removeCollisionObject(p.solid.get());
            p.solid.reset();
        }
        if (p.body) {
            auto& list = p.body->attached;
            list.erase(std::remove(list.begin(), list.end(), &p), list.end());
            if (p.childIndex >= 0) p.body->compoundDirty = true;
            p.childIndex = -1;
            p.body = nullptr;
        }
    }

    void Reattach(ColliderProxy& p, BodyProxy* b, bool trigger, bool detect, const ColliderShape& scaled,
                  bool reshape) {
        Detach(p);
        if (reshape) {
            // A compound may still hold the old shape until it is rebuilt.
            if (p.shape) retiredShapes.push_back(std::move(p.shape));
            p.shape = BuildShape(scaled);
            p.query->setCollisionShape(p.shape.get());
        }
        p.scaled = scaled;
        p.body = b;
        p.trigger = trigger;
        p.detect = detect;
        p.stale = false;
        if (b) {
            auto at = std::lower_bound(b->attached.begin(), b->attached.end(), p.id,
                                       [](const ColliderProxy* q, std::uint32_t v) { return q->id < v; });
            b->attached.insert(at, &p);
            if (!trigger) b->compoundDirty = true;
        }
        const Transform& t = p.object->transform();
        p.seenPosition = t.Position();
        p.seenRotation = t.Rotation();
        const btTransform world = ToBt(p.seenPosition + p.seenRotation * scaled.center, p.seenRotation);
        if (b) p.local = LocalPose(p, *b, p.seenPosition, p.seenRotation);
        p.query->setWorldTransform(world);
        const int group = QueryGroupOf(b != nullptr, trigger);
        query.addCollisionObject(p.query.get(), group, detect ? QueryMask(group) : 0);
        p.query->forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        p.inQuery = true;
        if (!b && !trigger) {
            p.solid = std::make_unique<btCollisionObject>();
            p.solid->setCollisionShape(p.shape.get());
            p.solid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            p.solid->setFriction(kFriction);
            p.solid->setUserPointer(&p);
            p.solid->setUserIndex(kColliderTag);
            p.solid->setWorldTransform(world);
            sim.addCollisionObject(p.solid.get(), kSimStatic, SimMask(kSimStatic));
            p.solid->forceActivationState(ISLAND_SLEEPING);
        }
    }

    void PlaceStatic(ColliderProxy& p, bool centerMoved) {
        const Transform& t = p.object->transform();
        const Vec3 pos = t.Position();
        const Quat rot = t.Rotation();
        if (!centerMoved && pos == p.seenPosition && rot == p.seenRotation) return;
        p.seenPosition = pos;
        p.seenRotation = rot;
        const btTransform world = ToBt(pos + rot * p.scaled.center, rot);
        p.query->setWorldTransform(world);
        query.updateSingleAabb(p.query.get());
        if (p.solid) {
            p.solid->setWorldTransform(world);
            sim.updateSingleAabb(p.solid.get());
        }
    }

    void PlaceAttached(ColliderProxy& p) {
        BodyProxy& b = *p.body;
        btTransform local;
        if (p.object == b.object) {
            local = btTransform(btQuaternion::getIdentity(), ToBt(p.scaled.center));
        } else {
            const Transform& t = p.object->transform();
            local = LocalPose(p, b, t.Position(), t.Rotation());
        }
        if (local == p.local) return;
        p.local = local;
        if (p.childIndex < 0) return;
        if (b.direct)
            b.compoundDirty = true;
        else
            b.compound->updateChildTransform(p.childIndex, local, true);
    }

    // Brings a collider in line with its component, its Transform and its body.
    void SyncCollider(ColliderProxy& p) {
        const Transform& t = p.object->transform();
        // A root object's body can only change when bodies come or go.
        BodyProxy* b;
        if (!p.stale && !p.object->Parent() && p.bodyGeneration == bodyGeneration) {
            b = p.body;
        } else {
            b = ResolveBody(p.object);
            p.bodyGeneration = bodyGeneration;
        }
        const bool trigger = p.collider->isTrigger;
        const bool detect = !b || b->rb->detectCollisions;
        const ColliderShape scaled = p.collider->Shape().Scaled(t.LossyScale());
        const bool reshape = !p.shape || !SameDimensions(scaled, p.scaled);
        if (p.stale || reshape || b != p.body || trigger != p.trigger || detect != p.detect) {
            Reattach(p, b, trigger, detect, scaled, reshape);
            return;
        }
        const bool centerMoved = scaled.center != p.scaled.center;
        p.scaled.center = scaled.center;
        if (b)
            PlaceAttached(p);
        else
            PlaceStatic(p, centerMoved);
    }

    // Bodies -------------------------------------------------------------------------------

    void ApplyMass(BodyProxy& b) {
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            // Zero mass marks a body static; a kinematic one must stay out of that list.
            body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                   ~btCollisionObject::CF_STATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            const float m = std::max(b.mass, kMinMass);
            btVector3 inertia(0, 0, 0);
            if (b.compound->getNumChildShapes() > 0)
                body.getCollisionShape()->calculateLocalInertia(m, inertia);
            else
                inertia = btVector3(1, 1, 1) * (0.1f * m);
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(m, inertia);
            if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
    }

    btVector3 BodyGravity(const BodyProxy& b) const {
        return b.gravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0);
    }

    void AddToSim(BodyProxy& b) {
        const int group = b.kinematic ? kSimKinematic : kSimDynamic;
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        sim.addRigidBody(b.body.get(), group, b.detect ? SimMask(group) : 0);
        b.body->setGravity(BodyGravity(b));
        b.inWorld = true;
    }

    void RemoveFromSim(BodyProxy& b) {
        if (!b.inWorld) return;
        sim.removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    // A body of one centred collider uses that collider's shape itself; the compound's extra
    // layer only pays off for several.
    void RebuildCompound(BodyProxy& b) {
        RemoveFromSim(b);
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.attached.size()));
        ColliderProxy* only = nullptr;
        for (ColliderProxy* p : b.attached) {
            if (p->trigger) {
                p->childIndex = -1;
                continue;
            }
            p->childIndex = compound->getNumChildShapes();
            compound->addChildShape(p->local, p->shape.get());
            only = p;
        }
        b.direct = compound->getNumChildShapes() == 1 && only->local == btTransform::getIdentity();
        b.body->setCollisionShape(b.direct ? only->shape.get() : compound.get());
        b.compound = std::move(compound);
        b.compoundDirty = false;
        ApplyMass(b);
        AddToSim(b);
    }

    // Gives Bullet the Rigidbody fields that changed since the last step.
    void SyncBodyParams(BodyProxy& b) {
        const Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        bool readd = false;
        bool mass = false;
        if (rb.isKinematic != b.kinematic) {
            b.kinematic = rb.isKinematic;
            readd = mass = true;
            writeOrderDirty = true;
        }
        if (rb.detectCollisions != b.detect) {
            b.detect = rb.detectCollisions;
            readd = true;
        }
        if (rb.mass != b.mass) {
            b.mass = rb.mass;
            mass = true;
        }
        if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
            b.drag = rb.drag;
            b.angularDrag = rb.angularDrag;
            body.setDamping(BulletDamping(b.drag, dt), BulletDamping(b.angularDrag, dt));
        }
        if (rb.constraints != b.constraints) {
            b.constraints = rb.constraints;
            using C = RigidbodyConstraints;
            body.setLinearFactor(
                AxisFactor(b.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
            body.setAngularFactor(
                AxisFactor(b.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
        }
        if (rb.collisionDetectionMode != b.detection) {
            b.detection = rb.collisionDetectionMode;
            readd = true;  // the swept radius follows the shape, set below
        }
        if (rb.useGravity != b.gravity) {
            b.gravity = rb.useGravity;
            body.setGravity(BodyGravity(b));
        }
        if (b.compoundDirty) {
            RebuildCompound(b);
            readd = true;
        } else if (readd) {
            RemoveFromSim(b);
            if (mass) ApplyMass(b);
            AddToSim(b);
        } else if (mass) {
            ApplyMass(b);
        }
        if (readd) UpdateContinuous(b);
    }

    void UpdateContinuous(BodyProxy& b) {
        if (b.detection == CollisionDetectionMode::Continuous && b.compound->getNumChildShapes() > 0) {
            btVector3 center;
            btScalar radius;
            b.body->getCollisionShape()->getBoundingSphere(center, radius);
            b.body->setCcdMotionThreshold(radius * 0.5f);
            b.body->setCcdSweptSphereRadius(radius * 0.5f);
        } else {
            b.body->setCcdMotionThreshold(0);
        }
    }

    // Before the step: poses from Transforms, velocities and forces from the component.
    void PrepareBody(BodyProxy& b) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        Transform& t = b.object->transform();
        if (rb.pendingPosition_) t.SetPosition(*rb.pendingPosition_);
        if (rb.pendingRotation_) t.SetRotation(*rb.pendingRotation_);
        const Vec3 pos = t.Position();
        const Quat rot = t.Rotation();

        int depth = 0;
        for (const GameObject* o = b.object->Parent(); o; o = o->Parent()) ++depth;
        if (depth != b.depth) {
            b.depth = depth;
            writeOrderDirty = true;
        }

        if (b.kinematic) {
            // Bullet derives the kinematic velocity from the previous pose to this one.
            if (!b.placed)
                Teleport(body, ToBt(pos, rot));
            else
                body.setWorldTransform(ToBt(pos, rot));
            b.placed = true;
        } else {
            if (!b.placed || pos != b.writtenPosition || rot != b.writtenRotation) {
                Teleport(body, ToBt(pos, rot));
                body.activate(true);
                b.placed = true;
                b.writtenPosition = pos;
                b.writtenRotation = rot;
                b.wasActive = true;
            }
            bool wake = false;
            btVector3 v = body.getLinearVelocity();
            btVector3 w = body.getAngularVelocity();
            if (rb.velocity != b.pulledVelocity) {
                v = ToBt(rb.velocity);
                wake = true;
            }
            if (rb.angularVelocity != b.pulledAngularVelocity) {
                w = ToBt(rb.angularVelocity);
                wake = true;
            }
            if (rb.pendingVelocityChange_ != Vec3(0)) {
                v += ToBt(rb.pendingVelocityChange_);
                wake = true;
            }
            if (rb.pendingAngularVelocityChange_ != Vec3(0)) {
                w += ToBt(rb.pendingAngularVelocityChange_);
                wake = true;
            }
            if (wake) {
                body.setLinearVelocity(v * body.getLinearFactor());
                body.setAngularVelocity(w * body.getAngularFactor());
            }
            if (rb.pendingTorqueImpulse_ != Vec3(0)) {
                body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
                wake = true;
            }
            if (wake) {
                body.activate(true);
                b.wasActive = true;
            }
        }
        rb.ClearPending();
    }

    void WriteBack() {
        if (writeOrderDirty) {
            writeOrder.clear();
            for (auto& b : bodies)
                if (!b->kinematic) writeOrder.push_back(b.get());
            // Parents first, so a child's world pose is set after its parent moved.
            std::stable_sort(writeOrder.begin(), writeOrder.end(),
                             [](const BodyProxy* x, const BodyProxy* y) { return x->depth < y->depth; });
            writeOrderDirty = false;
        }
        for (BodyProxy* b : writeOrder) {
            const bool active = b->body->isActive();
            b->moved = active || b->wasActive;
            if (b->moved) {
                const btTransform& w = b->body->getWorldTransform();
                Transform& t = b->object->transform();
                t.SetPosition(FromBt(w.getOrigin()));
                t.SetRotation(FromBt(w.getRotation()));
                b->writtenPosition = t.Position();
                b->writtenRotation = t.Rotation();
                b->rb->velocity = b->pulledVelocity = FromBt(b->body->getLinearVelocity());
                b->rb->angularVelocity = b->pulledAngularVelocity = FromBt(b->body->getAngularVelocity());
            }
            b->wasActive = active;
        }
        for (auto& b : bodies) {
            if (!b->kinematic) continue;
            b->moved = true;
            b->rb->velocity = b->pulledVelocity = FromBt(b->body->getLinearVelocity());
            b->rb->angularVelocity = b->pulledAngularVelocity = FromBt(b->body->getAngularVelocity());
        }
    }

    void PlaceAttachedQueries() {
        for (auto& b : bodies) {
            if (!b->moved) continue;
            const btTransform& w = b->body->getWorldTransform();
            for (ColliderProxy* p : b->attached) p->query->setWorldTransform(w * p->local);
        }
    }

    // Joints -------------------------------------------------------------------------------

    static bool SettingsChanged(const JointProxy& j) {
        const Joint& c = *j.joint;
        return c.anchor != j.anchor || c.axis != j.axis || c.swingLimit != j.swingLimit ||
               c.twistLimit != j.twistLimit || c.enableCollision != j.enableCollision;
    }

    void DropConstraint(JointProxy& j) {
        if (!j.constraint) return;
        sim.removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.a = j.b = nullptr;
    }

    // A joint holds from when both its bodies are in the simulation, remade whenever a body or
    // a setting changes; the bodies' poses at that moment are the rest pose.
    void SyncJoint(JointProxy& j) {
        auto own = bodyOn.find(j.object);
        BodyProxy* a = own != bodyOn.end() ? own->second : nullptr;
        const Rigidbody* other = j.joint->connectedBody.Get();
        BodyProxy* b = other ? other->proxy_ : nullptr;
        const bool ready = a && a->inWorld && (!other || (b && b->inWorld && b != a));
        if (j.constraint && (!ready || a != j.a || b != j.b || SettingsChanged(j))) DropConstraint(j);
        if (!j.constraint && ready) MakeConstraint(j, *a, b);
    }

    void MakeConstraint(JointProxy& j, BodyProxy& a, BodyProxy* b) {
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
                cone = std::make_unique<btConeTwistConstraint>(
                    *a.body, *b->body, inA, b->body->getWorldTransform().inverse() * frame);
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

    void DropConstraintsOf(const BodyProxy& b) {
        for (auto& j : joints)
            if (j->a == &b || j->b == &b) DropConstraint(*j);
    }

    // Contacts -----------------------------------------------------------------------------

    Delivery MakeExit(const ContactChange& c) const {
        Delivery d;
        d.event = ContactEvent::Exit;
        const ColliderProxy* a = FindCollider(LowId(c.key));
        const ColliderProxy* b = FindCollider(HighId(c.key));
        if (a) {
            d.a = a->collider;
            if (a->body) d.aBody = a->body->object;
        }
        if (b) {
            d.b = b->collider;
            if (b->body) d.bBody = b->body->object;
        }
        return d;
    }

    std::vector<Delivery> MakeDeliveries(const std::vector<ContactChange>& changes) const {
        std::vector<Delivery> out;
        out.reserve(changes.size());
        for (const ContactChange& c : changes) {
            if (c.event == ContactEvent::Exit) {
                out.push_back(MakeExit(c));
            } else {
                Delivery d;
                d.event = c.event;
                d.key = c.key;
                d.serial = c.serial;
                out.push_back(std::move(d));
            }
        }
        return out;
    }

    void Deliver(const std::vector<Delivery>& list) {
        for (const Delivery& d : list) {
            if (d.event == ContactEvent::Exit) {
                auto alive = [&d] { return d.a && d.b; };
                if (!alive()) continue;
                Collider& a = *d.a;
                Collider& b = *d.b;
                CallSide(a.gameObject(), d.aBody.Get(), ContactEvent::Exit, b, alive);
                if (!alive()) continue;
                CallSide(b.gameObject(), d.bBody.Get(), ContactEvent::Exit, a, alive);
                continue;
            }
            auto current = [this, &d] { return contacts.IsCurrent(d.key, d.serial); };
            if (!current()) continue;
            ColliderProxy* a = FindCollider(LowId(d.key));
            ColliderProxy* b = FindCollider(HighId(d.key));
            CallSide(*a->object, a->body ? a->body->object : nullptr, d.event, *b->collider, current);
            if (!current()) continue;
            CallSide(*b->object, b->body ? b->body->object : nullptr, d.event, *a->collider, current);
        }
    }

    // The broadphase pairs every trigger with what its box overlaps; the shapes decide.
    void FindTriggerContacts() {
        query.updateAabbs();
        query.computeOverlappingPairs();
        touching.clear();
        btBroadphasePairArray& pairs = query.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const ColliderProxy* a =
                ColliderOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
            const ColliderProxy* b =
                ColliderOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
            if (a && b && Overlap(PlaceOf(*a), PlaceOf(*b))) touching.push_back(MakePairKey(a->id, b->id));
        }
    }

    // The step -----------------------------------------------------------------------------

    // Colliders that left are dropped from the list in one pass, which keeps unloading a scene
    // of many colliders linear.
    void DropLeftColliders() {
        if (leftColliders == 0) return;
        std::erase_if(colliders, [](const auto& p) { return p->collider == nullptr; });
        leftColliders = 0;
    }

    // With nothing dynamic there is nothing to simulate; kinematic bodies still take their
    // motion as velocity, as the simulation would.
    void Simulate() {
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
    void SyncJoined() {
        for (std::uint32_t id : joined)
            if (ColliderProxy* p = FindCollider(id)) SyncCollider(*p);
        joined.clear();
    }

    void Step() {
        joined.clear();
        DropLeftColliders();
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

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher simDispatcher{&config};
    btDbvtBroadphase simBroadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld sim{&simDispatcher, &simBroadphase, &solver, &config};
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};
    SimFilter simFilter;
    QueryFilter queryFilter;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;  // by id; those that left have no collider
    size_t leftColliders = 0;
    std::vector<std::unique_ptr<BodyProxy>> bodies;  // by id
    std::unordered_map<const GameObject*, BodyProxy*> bodyOn;
    std::uint64_t bodyGeneration = 0;  // bumped whenever a body joins or leaves
    std::unordered_map<const GameObject*, int> proxiesOn;
    BodyPairSet ignored;
    std::vector<std::unique_ptr<JointProxy>> joints;
    std::vector<BodyProxy*> writeOrder;
    bool writeOrderDirty = true;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    TriggerContacts contacts;
    std::vector<PairKey> touching;
    std::vector<std::uint32_t> joined;  // since the last step
    std::uint32_t nextId = 1;
    Vec3 gravity{0, kDefaultGravity, 0};
    float dt = Time::kFixedDeltaTime;
};

// PhysicsWorld -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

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

// Queries ----------------------------------------------------------------------------------

namespace {
RaycastHit MakeHit(const ColliderProxy* p, const Vec3& origin, const Vec3& direction, float distance,
                   const Vec3& normal) {
    RaycastHit hit;
    hit.point = origin + direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = p->collider;
    hit.rigidbody = p->body ? p->body->rb : nullptr;
    return hit;
}

bool RaySpan(const Vec3& direction, float maxDistance, Vec3& unit, float& length) {
    const float n = glm::length(direction);
    if (!(n > 1e-8f) || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, kMaxRayDistance);
    unit = direction / n;
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                           RaycastHit& hit, bool includeTriggers) const {
    Vec3 unit;
    float length;
    if (!RaySpan(direction, maxDistance, unit, length)) return false;
    impl_->SyncJoined();
    RayWalk walk(origin, unit, length, layerMask, includeTriggers, false);
    impl_->queryBroadphase.rayTest(ToBt(origin), ToBt(origin + unit * length), walk);
    if (walk.hits.empty()) return false;
    // The walk only keeps nearer hits, so the last one is the nearest; ties go to the first joined.
    const RayWalk::Found* best = &walk.hits.back();
    for (const auto& f : walk.hits)
        if (f.distance == best->distance && f.proxy->id < best->proxy->id) best = &f;
    hit = MakeHit(best->proxy, origin, unit, best->distance, best->normal);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 unsigned layerMask, bool includeTriggers) const {
    std::vector<RaycastHit> hits;
    Vec3 unit;
    float length;
    if (!RaySpan(direction, maxDistance, unit, length)) return hits;
    impl_->SyncJoined();
    RayWalk walk(origin, unit, length, layerMask, includeTriggers, true);
    impl_->queryBroadphase.rayTest(ToBt(origin), ToBt(origin + unit * length), walk);
    std::sort(walk.hits.begin(), walk.hits.end(), [](const auto& x, const auto& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.proxy->id < y.proxy->id;
    });
    hits.reserve(walk.hits.size());
    for (const auto& f : walk.hits) hits.push_back(MakeHit(f.proxy, origin, unit, f.distance, f.normal));
    return hits;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

PhysicsWorld& EnablePhysics(World& world) {
    if (auto* physics = world.FindSystem<PhysicsWorld>()) return *physics;
    auto physics = std::make_shared<PhysicsWorld>(world);
    world.AddSystem(physics);
    return *physics;
}

}  // namespace engine
