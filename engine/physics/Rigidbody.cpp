/*
 * Gathers the forces, torques and moves asked of a body between physics steps, passes the body to
 * the physics world as the component is enabled and disabled, and registers its fields for
 * content. Nothing here changes velocity or the transform: requests collect in the pending members
 * and wait there for the next step. A body that has left keeps physics_, so calls into the
 * simulation test proxy_ as well. Constraints are read as bits or names and written back as bits.
 */
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kMinMass = 1e-4f;
}

// ForgetBody also runs for a body that was disabled earlier and has no proxy left; having joined
// once is enough.
Rigidbody::~Rigidbody() {
    if (!physics_) return;  // never joined
    if (proxy_) physics_->RemoveBody(*this);
    // Looked up again: the world the body once joined may have let its physics go since.
    if (PhysicsWorld* physics = world().FindSystem<PhysicsWorld>()) physics->ForgetBody(*this);
}

// Turns all four modes into a change of velocity, so calls with different modes add up in one
// vector. With mass 2, an Impulse of 10 adds 5 and a VelocityChange of 10 adds 10. A zero or
// negative mass counts as kMinMass, which keeps the divisions finite.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    const float m = mass < kMinMass ? kMinMass : mass;
    switch (mode) {
        case ForceMode::Force:
            pendingVelocityChange_ += force / m * Time::kFixedDeltaTime;
            break;
        case ForceMode::Acceleration:
            pendingVelocityChange_ += force * Time::kFixedDeltaTime;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / m;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

// Unlike AddForce, this does not divide by the body's resistance to turning: Force and Impulse are
// kept as an angular impulse, apart from the two modes that give a change of angular velocity
// directly.
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingTorqueImpulse_ += torque * Time::kFixedDeltaTime;
            break;
        case ForceMode::Acceleration:
            pendingAngularVelocityChange_ += torque * Time::kFixedDeltaTime;
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 target = WorldCenterOfMass();
    const float distance = glm::length(target - position);
    // A radius of zero or less means no limit and no fall-off. With radius 10, a body 4 away gets
    // 0.6 of the force.
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vec3 from = position;
    // Lowering the centre affects the direction alone; the fall-off above uses the true position.
    // For a body 3 to the side and a modifier of 4, the push points along (0.6, 0.8, 0).
    from.y -= upwardsModifier;
    Vec3 direction = target - from;
    const float len = glm::length(direction);
    // At the very centre there is no "away": push straight up.
    direction = len > 1e-6f ? direction / len : Vec3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

// Unlike forces, moves do not add up: the last call before the step wins.
void Rigidbody::MovePosition(const Vec3& position) {
    pendingPosition_ = position;
}
void Rigidbody::MoveRotation(const Quat& rotation) {
    pendingRotation_ = glm::normalize(rotation);
}

Vec3 Rigidbody::Position() const {
    return transform().Position();
}
Quat Rigidbody::Rotation() const {
    return transform().Rotation();
}

void Rigidbody::Sleep() {
    if (physics_ && proxy_) physics_->SetBodySleeping(*this, true);
}

void Rigidbody::WakeUp() {
    if (physics_ && proxy_) physics_->SetBodySleeping(*this, false);
}

bool Rigidbody::IsSleeping() const {
    return physics_ && proxy_ && physics_->IsBodySleeping(*this);
}

void Rigidbody::Enabled() {
    EnablePhysics(world()).AddBody(*this);
}

// Clearing the requests keeps forces and moves gathered before the body left from acting on it
// when it is enabled again.
void Rigidbody::Disabled() {
    if (physics_ && proxy_) physics_->RemoveBody(*this);
    ClearPending();
}

void Rigidbody::ClearPending() {
    pendingVelocityChange_ = pendingAngularVelocityChange_ = pendingTorqueImpulse_ = Vec3(0);
    pendingPosition_.reset();
    pendingRotation_.reset();
}

// Content gives constraints as a number (the bit set), one name or a list of names.
namespace {
struct ConstraintName {
    const char* name;
    RigidbodyConstraints value;
};
// Names are matched exactly, case included, and the error for an unknown name lists them in this
// order.
constexpr ConstraintName kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

RigidbodyConstraints ConstraintFromName(const Json& v) {
    if (!v.is_string()) throw FieldError{"expected a constraint name, got " + v.dump()};
    const std::string s = v.get<std::string>();
    for (const auto& n : kConstraintNames)
        if (s == n.name) return n.value;
    std::string known;
    for (const auto& n : kConstraintNames) known += (known.empty() ? "" : ", ") + std::string(n.name);
    throw FieldError{"\"" + s + "\" is not a rigid body constraint (" + known + ")"};
}
}  // namespace

// An empty list gives None. List items must be names, as a number inside a list throws.
void FieldCodec<RigidbodyConstraints>::Read(RigidbodyConstraints& out, const Json& v, ReadContext&) {
    if (v.is_number_integer()) {
        // Bits outside FreezeAll are dropped: 3 becomes 2, which is FreezePositionX.
        out = static_cast<RigidbodyConstraints>(v.get<unsigned>() &
                                                static_cast<unsigned>(RigidbodyConstraints::FreezeAll));
    } else if (v.is_array()) {
        // Collected aside so that a bad name further down the list throws before out is touched.
        RigidbodyConstraints all = RigidbodyConstraints::None;
        for (const auto& item : v) all = all | ConstraintFromName(item);
        out = all;
    } else {
        out = ConstraintFromName(v);
    }
}

// Names come back as their bit set: FreezePositionX with FreezeRotation is written as 2 + 112 =
// 114, which Read takes through its integer branch.
Json FieldCodec<RigidbodyConstraints>::Write(const RigidbodyConstraints& in, WriteContext&) {
    return static_cast<unsigned>(in);
}

// The names carry no values, so keep them in the order the enumerators are declared.
ZUVO_ENUM(ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");
ZUVO_ENUM(RigidbodyInterpolation, "None", "Interpolate", "Extrapolate");
ZUVO_ENUM(CollisionDetectionMode, "Discrete", "Continuous");

// Pending requests and the links to the simulation are not registered as fields.
ZUVO_COMPONENT(Rigidbody, Component) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("detectCollisions", &Rigidbody::detectCollisions);
    t.Field("interpolation", &Rigidbody::interpolation);
    t.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    t.Field("constraints", &Rigidbody::constraints);
    t.Field("velocity", &Rigidbody::velocity);
    t.Field("angularVelocity", &Rigidbody::angularVelocity);
    t.Method("Sleep", &Rigidbody::Sleep);
    t.Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
