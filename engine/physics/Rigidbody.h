#pragma once
// A body the physics world moves. Dynamic bodies fall, collide and write their pose to their
// Transform after each physics step; kinematic bodies are moved by their Transform (read
// before each step) and push dynamic ones. The public fields are the body's state between
// steps: set velocity and the next step starts from it; after a step they read what the
// simulation made of it.

#include <optional>

#include "engine/math/Types.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

enum class ForceMode {
    Force,           // mass * distance / time^2, spread over the next step
    Acceleration,    // distance / time^2, ignores mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, ignores mass
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous };

// Axes (world) along which a body may not move or about which it may not turn; combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when every flag of what is set in constraints.
constexpr bool HasConstraint(RigidbodyConstraints constraints, RigidbodyConstraints what) {
    return (constraints & what) == what;
}

// In content: the bit set as a number, one name ("FreezeRotation") or a list of names.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string TypeName() { return "RigidbodyConstraints"; }
    static void Read(RigidbodyConstraints& out, const Json& v, ReadContext&);
    static Json Write(const RigidbodyConstraints& in, WriteContext&);
    static void Copy(const RigidbodyConstraints& in, RigidbodyConstraints& out, CopyContext&) { out = in; }
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;  // false: no collisions, no triggers
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vec3 velocity{0, 0, 0};         // world units per second
    Vec3 angularVelocity{0, 0, 0};  // radians per second about world axes

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from position that falls off linearly to nothing at radius (radius 0: no
    // fall-off); upwardsModifier lowers the apparent centre to lift the body more.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // Moves the body at the next physics step (a kinematic body carries what it touches along).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldCenterOfMass() const { return Position(); }

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool InPhysicsWorld() const { return proxy_ != nullptr; }

    void Enabled() override;
    void Disabled() override;

private:
    friend class PhysicsWorld;
    void ClearPending();

    PhysicsWorld* physics_ = nullptr;  // set once it has joined; only proxy_ says it is in now
    physics_detail::BodyProxy* proxy_ = nullptr;
    // Gathered between steps, applied at the start of the next one.
    Vec3 pendingVelocityChange_{0, 0, 0};
    Vec3 pendingAngularVelocityChange_{0, 0, 0};
    Vec3 pendingTorqueImpulse_{0, 0, 0};
    std::optional<Vec3> pendingPosition_;
    std::optional<Quat> pendingRotation_;
};

}  // namespace engine
