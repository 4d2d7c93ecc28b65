#pragma once
// The world's rigid-body simulation and trigger contacts. The world steps it after the
// components' PhysicsStep hooks of every fixed step:
//
//   1. colliders and kinematic bodies are placed where their Transforms say; dynamic bodies
//      whose Transform was changed by code are moved there
//   2. the simulation advances one fixed step
//   3. dynamic bodies write their pose and velocities back (parents before children)
//   4. trigger contacts are found and reported: TriggerStay / TriggerExit in the order the
//      contacts began, then TriggerEnter of the new ones (ordered by the colliders' join order)
//
// A trigger reports to every component (disabled ones too) of its own object and, when
// different, of the object that carries its Rigidbody; the other collider of the pair gets
// the same. Triggers fire between a trigger and any collider when at least one of the two has
// a body. A collider that leaves the world (disabled, deactivated, destroyed) gets its exits
// at once, on both sides.
//
// Joints hold whenever both their bodies are in the simulation.
//
// Queries see colliders where the last step put them; colliders that joined since are seen
// as they are at the time of the query.

#include <memory>
#include <vector>

#include "engine/loop/World.h"
#include "engine/math/Types.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider

    GameObject* gameObject() const;
    Transform* transform() const;
};

// Every layer except "Ignore Raycast".
inline constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);

class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr float kDefaultGravity = -9.81f;
    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    // The nearest collider on a layer of layerMask along the ray, within maxDistance.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                 RaycastHit& hit, bool includeTriggers = false) const;
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       unsigned layerMask, bool includeTriggers = false) const;

    // Two bodies that pass through each other (parts of one character).
    void IgnoreCollision(const Rigidbody& a, const Rigidbody& b, bool ignore = true);
    bool IsCollisionIgnored(const Rigidbody& a, const Rigidbody& b) const;

    // Counts for tests and benchmarks.
    size_t ColliderCount() const;
    size_t BodyCount() const;
    size_t TriggerContactCount() const;

    void PhysicsStep(World& world) override;
    void ObjectDestroyed(GameObject& obj) override;

private:
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;
    struct Impl;

    void AddCollider(Collider& c);
    // notify: deliver exits of its contacts (not while it is being deleted).
    void RemoveCollider(Collider& c, bool notify);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void ForgetBody(const Rigidbody& rb);
    void SetBodySleeping(Rigidbody& rb, bool sleeping);
    bool IsBodySleeping(const Rigidbody& rb) const;
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    bool IsJointConnected(const Joint& j) const;

    World& world_;
    std::unique_ptr<Impl> impl_;
};

// The world's physics, installed on first use (colliders and bodies install it themselves).
PhysicsWorld& EnablePhysics(World& world);

}  // namespace engine
