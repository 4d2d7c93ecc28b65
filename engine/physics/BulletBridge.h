#pragma once
// Private to engine/physics: what the physics world keeps per collider and per body, and the
// conversions to Bullet's types. Game code never includes this.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// Tells the two kinds of Bullet object apart through their user index.
inline constexpr int kBodyTag = 1;
inline constexpr int kColliderTag = 2;

// Shape in world units, built from a scaled ColliderShape (its centre is ignored).
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& scaled);

struct BodyProxy;

struct ColliderProxy {
    std::uint32_t id = 0;
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    BodyProxy* body = nullptr;  // null: static
    bool trigger = false;
    int layer = 0;                         // its object's layer when it joined the broadphases
    bool detect = true;                    // false when its body ignores collisions
    bool stale = true;                     // must be re-placed in the query world before anything else
    std::uint64_t bodyGeneration = ~0ull;  // when its body was last looked up
    std::uint64_t hierarchyVersion = ~0ull;  // of the world's parent links at that lookup
    std::uint64_t poseVersion = ~0ull;     // of its Transform when it was last synced
    ColliderShape unscaled;                // the component's shape when it was last synced
    ColliderShape scaled;                  // what shape was built from
    Vec3 seenScale{1, 1, 1};               // the world scale scaled was worked out with
    std::unique_ptr<btCollisionShape> shape;
    // Every collider has one in the query world (triggers, ray casts) ...
    std::unique_ptr<btCollisionObject> query;
    bool inQuery = false;
    // Its place in the trigger broadphase: the tree it stands in, whom it may pair with.
    btDbvtNode* leaf = nullptr;
    bool leafIsTrigger = false;
    int queryGroup = 0;
    int queryMask = 0;
    bool moved = false;  // on the trigger broadphase's move set
    int pairs = 0;       // candidate pairs it is in
    // Its own box in the query world, contact margin included, as Bullet would place it.
    btVector3 boxMin{0, 0, 0};
    btVector3 boxMax{0, 0, 0};
    // A collider riding a body stands in the broadphase with a grown box, moved only once its
    // own box leaves it: most steps a bone or a runner moves a little inside it.
    bool loose = false;
    btVector3 looseMin{0, 0, 0};
    btVector3 looseMax{0, 0, 0};
    // Its shape where the query world holds it, for the exact tests; made again after a move.
    PlacedShape placed;
    bool placedValid = false;
    // ... and a static solid one also stands in the simulation.
    std::unique_ptr<btCollisionObject> solid;
    // Static: the Transform pose it was placed at. Attached: its pose in the body's frame.
    Vec3 seenPosition{0, 0, 0};
    Quat seenRotation{1, 0, 0, 0};
    btTransform local = btTransform::getIdentity();
    int childIndex = -1;  // in the body's compound, solid colliders only
};

struct BodyProxy {
    std::uint32_t id = 0;
    Rigidbody* rb = nullptr;
    GameObject* object = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> attached;  // by id, triggers included
    bool inWorld = false;
    int layer = 0;  // its object's layer when it joined the simulation
    bool compoundDirty = true;
    bool direct = false;  // the body uses its single collider's shape instead of the compound
    bool placed = false;  // has had a pose since joining
    bool wasActive = true;
    bool moved = true;  // its pose changed in the last step
    // The Rigidbody fields as last given to Bullet.
    bool kinematic = false;
    bool detect = true;
    bool gravity = true;
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    // What the last step wrote to the Transform and the fields; anything else was set by code.
    Vec3 writtenPosition{0, 0, 0};
    Quat writtenRotation{1, 0, 0, 0};
    Vec3 pulledVelocity{0, 0, 0};
    Vec3 pulledAngularVelocity{0, 0, 0};
    int depth = 0;
    std::uint64_t depthVersion = ~0ull;  // of the world's parent links when depth was counted
};

struct JointProxy {
    Joint* joint = nullptr;
    GameObject* object = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyProxy* a = nullptr;  // the bodies it was made between
    BodyProxy* b = nullptr;
    // The settings it was made with.
    Vec3 anchor{0, 0, 0};
    Vec3 axis{0, 0, 0};
    float swingLimit = 0;
    float twistLimit = 0;
    bool enableCollision = false;
};

}  // namespace engine::physics_detail
