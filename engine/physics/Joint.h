#pragma once
// Holds this object's Rigidbody to another body at a point, like a shoulder or a hinge of
// rope: the bodies keep the anchor together and may turn about it, within a cone around the
// twist axis and a range of twist when limits are set. With no connected body the anchor is
// held to the world.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct JointProxy;
}

class Joint : public Component {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0, 0, 0};          // in this object's local space
    Vec3 axis{1, 0, 0};            // twist axis, local
    float swingLimit = 180;        // degrees the axis may lean either way; 180: free
    float twistLimit = 180;        // degrees of turn either way about the axis; 180: free
    bool enableCollision = false;  // whether the two bodies still collide with each other

    // Held by the simulation now (both bodies are in it).
    bool IsConnected() const;

    void Enabled() override;
    void Disabled() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    physics_detail::JointProxy* proxy_ = nullptr;
};

}  // namespace engine
