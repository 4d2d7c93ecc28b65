#pragma once
// Private to engine/physics: the physics world's state, shared by the files that keep it in
// step (PhysicsWorld.cpp: lifetime and the step; PhysicsBodySync.cpp: colliders and bodies;
// PhysicsJoints.cpp; PhysicsContacts.cpp: trigger delivery; PhysicsQueries.cpp: ray casts).

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeTests.h"
#include "engine/physics/TriggerBroadphase.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMatrix.h"

namespace engine {

namespace physics_detail {

inline constexpr float kFriction = 0.6f;
inline constexpr float kMinMass = 1e-4f;
// Below these speeds for a while a body goes to sleep.
inline constexpr float kSleepLinear = 0.1f;
inline constexpr float kSleepAngular = 0.1f;
inline constexpr float kMaxRayDistance = 1e6f;
inline constexpr int kJointIterations = 30;
inline constexpr float kJointStiffness = 0.8f;  // share of a joint's drift corrected per step
// How far a moving collider's broadphase box reaches past its own box: a runner or a zombie
// then moves it only every few steps.
inline constexpr float kLooseMargin = 1.0f;
// The same for the simulation's broadphase (Bullet's own tree).
inline constexpr float kSimTreeMargin = 0.5f;

// Puts a body somewhere without Bullet reading the jump as motion.
void Teleport(btRigidBody& body, const btTransform& pose);

inline ColliderProxy* ColliderOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderTag ? static_cast<ColliderProxy*>(o->getUserPointer())
                                                  : nullptr;
}
inline BodyProxy* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyTag ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}

inline bool MasksMatch(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
}

// The layer a simulation object stands on: a body's object's, or a static collider's own.
inline int SimLayerOf(const btBroadphaseProxy* p) {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (const BodyProxy* b = BodyOf(o)) return b->layer;
    if (const ColliderProxy* c = ColliderOf(o)) return c->layer;
    return 0;
}

using BodyPair = std::pair<const Rigidbody*, const Rigidbody*>;
inline BodyPair MakeBodyPair(const Rigidbody* a, const Rigidbody* b) {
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
        if (!MasksMatch(p0, p1) || !LayerMatrix::Meet(SimLayerOf(p0), SimLayerOf(p1))) return false;
        if (ignored->empty()) return true;
        const BodyProxy* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const BodyProxy* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !(a && b && ignored->count(MakeBodyPair(a->rb, b->rb)));
    }
};

// Whether two colliders of the trigger world whose boxes overlap may sense each other.
inline bool MaySense(const ColliderProxy& a, const ColliderProxy& b) {
    return (a.queryGroup & b.queryMask) != 0 && (b.queryGroup & a.queryMask) != 0 &&
           // Parts of one body never sense each other.
           !(a.body && a.body == b.body) && LayerMatrix::Meet(a.layer, b.layer);
}

inline PlacedShape PlaceOf(const ColliderProxy& p) {
    const btTransform& w = p.query->getWorldTransform();
    const btMatrix3x3& m = w.getBasis();
    const glm::mat3 axes(FromBt(m.getColumn(0)), FromBt(m.getColumn(1)), FromBt(m.getColumn(2)));
    return Place(p.scaled, FromBt(w.getOrigin()), axes);
}

// A contact change on its way to the components. Enter and stay name the contact (which must
// still be on when delivered); exits hold the colliders themselves, which may be leaving.
struct Delivery {
    ContactEvent event = ContactEvent::Enter;
    PairKey key = 0;
    std::uint64_t serial = 0;
    Ref<Collider> a, b;
    Ref<GameObject> aBody, bBody;
};

}  // namespace physics_detail

using namespace physics_detail;

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Lookups ------------------------------------------------------------------------------

    ColliderProxy* FindCollider(std::uint32_t id) const {
        return id < colliderById.size() ? colliderById[id] : nullptr;
    }
    ColliderProxy* LookUpCollider(std::uint32_t id) const { return FindCollider(id); }
    const PlacedShape& Placed(ColliderProxy& p) {
        if (!p.placedValid) {
            p.placed = PlaceOf(p);
            p.placedValid = true;
        }
        return p.placed;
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

    // Colliders and bodies
    static btTransform LocalPose(const ColliderProxy& p, const BodyProxy& b, const Vec3& pos,
                                 const Quat& rot);
    void Detach(ColliderProxy& p);
    void Reshape(ColliderProxy& p, const ColliderShape& scaled);
    void Reattach(ColliderProxy& p, BodyProxy* b, bool trigger, bool detect, const ColliderShape& scaled,
                  bool reshape);
    void PlaceStatic(ColliderProxy& p, bool centerMoved);
    void PlaceAttached(ColliderProxy& p);
    void SyncCollider(ColliderProxy& p);
    void Resync(ColliderProxy& p, const ColliderShape& unscaled, bool trigger);
    void ApplyMass(BodyProxy& b);
    btVector3 BodyGravity(const BodyProxy& b) const;
    void AddToSim(BodyProxy& b);
    void RemoveFromSim(BodyProxy& b);
    void RebuildCompound(BodyProxy& b);
    void SyncBodyParams(BodyProxy& b);
    void UpdateContinuous(BodyProxy& b);
    void PrepareBody(BodyProxy& b);
    void WriteBack();
    void PlaceAttachedQueries();

    // Joints
    static bool SettingsChanged(const JointProxy& j);
    void DropConstraint(JointProxy& j);
    void SyncJoint(JointProxy& j);
    void MakeConstraint(JointProxy& j, BodyProxy& a, BodyProxy* b);
    void DropConstraintsOf(const BodyProxy& b);

    // Contacts
    Delivery MakeExit(const ContactChange& c) const;
    std::vector<Delivery> MakeDeliveries(const std::vector<ContactChange>& changes) const;
    void Deliver(const std::vector<Delivery>& list);
    void FindTriggerContacts();

    // The broadphases of both worlds
    void AddToQuery(ColliderProxy& p, int group, int mask);
    void PlaceQueryBox(ColliderProxy& p, bool moving);
    void PutInBroadphase(ColliderProxy& p, const btVector3& lo, const btVector3& hi);
    static bool BoxesMeet(const ColliderProxy& a, const ColliderProxy& b) {
        return a.boxMin.x() <= b.boxMax.x() && b.boxMin.x() <= a.boxMax.x() && a.boxMin.y() <= b.boxMax.y() &&
               b.boxMin.y() <= a.boxMax.y() && a.boxMin.z() <= b.boxMax.z() && b.boxMin.z() <= a.boxMax.z();
    }
    void AddObjectToSim(btCollisionObject& object, int group, int mask);

    // The step
    void DropLeftColliders();
    void RefilterIfMatrixChanged();
    void Simulate();
    void SyncJoined();
    void Step();

    // Bullet's default pools hold 4096 contacts and pair algorithms, a few megabytes written
    // through on creation; a level needs far fewer, and past the pool Bullet allocates as needed.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher simDispatcher{&config};
    // Dynamic trees: what stands still sits in a tree that is never searched again, what moves
    // is searched against both, so a step costs what moved; joining and leaving cost a tree
    // insertion, not a pass over a sorted table.
    btDbvtBroadphase simBroadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld sim{&simDispatcher, &simBroadphase, &solver, &config};
    // The trigger world: every collider, for trigger contacts and ray casts.
    TriggerBroadphase triggerBroadphase;
    SimFilter simFilter;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;  // by id; those that left have no collider
    std::vector<ColliderProxy*> colliderById;              // those in the world, at their id
    size_t leftColliders = 0;
    std::vector<std::unique_ptr<BodyProxy>> bodies;  // by id
    std::unordered_map<const GameObject*, BodyProxy*> bodyOn;
    std::uint64_t bodyGeneration = 0;  // bumped whenever a body joins or leaves
    const World* world = nullptr;  // whose parent links colliders resolve their bodies through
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
    std::uint64_t matrixVersion = LayerMatrix::Version();  // the layer matrix the pairs were filtered by
    Vec3 gravity{0, kDefaultGravity, 0};
    float dt = Time::kFixedDeltaTime;
};

}  // namespace engine
