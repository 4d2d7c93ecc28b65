// Colliders and bodies kept in line with their components and Transforms, before and after
// each simulation step.

#include <algorithm>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Simulation groups: static and kinematic things only meet dynamic bodies.
enum SimGroup : int { kSimDynamic = 1, kSimStatic = 2, kSimKinematic = 4 };
// Dynamic gets 1 | 2 | 4 = 7, static and kinematic get 1. The masks agree from both sides, so
// neither order of a pair gives a different answer.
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
// The masks mirror each other: a static trigger (2) lists body solids (4), and body solids list
// static triggers. A change to one group's mask needs the matching change in its partner's.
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

// Bullet damps by (1 - d)^dt each step; this d gives v / (1 + drag * dt) instead.
float BulletDamping(float drag, float dt) {
    // Covers the division by dt below as well as the case without drag.
    if (drag <= 0 || dt <= 0) return 0;
    // With drag 1 and dt 0.02, 1 / 1.02 to the 50th power is about 0.372, so d is about 0.628.
    // Bullet's 0.372^0.02 then gives back 1 / 1.02 per step.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// Gives 0 for a frozen axis and 1 for a free one, to be multiplied into velocities.
btVector3 AxisFactor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                     RigidbodyConstraints z) {
    return btVector3(HasConstraint(c, x) ? 0 : 1, HasConstraint(c, y) ? 0 : 1, HasConstraint(c, z) ? 0 : 1);
}

// The centre is left out because shapes are built without it: a collider whose centre alone
// changed is moved, not rebuilt.
bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.height == b.height &&
           a.direction == b.direction;
}

}  // namespace

// Puts a body at a pose without the jump counting as motion. The interpolation pose is set too,
// since Bullet derives a kinematic body's velocity from the difference between the two. The world
// inertia tensor depends on the rotation, so it is worked out again.
void physics_detail::Teleport(btRigidBody& body, const btTransform& pose) {
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.updateInertiaTensor();
}

// The collider's pose in its body's frame, from p.scaled, which must be up to date. With nothing
// rotated, a body at (10, 0, 0) and a collider object at (12, 0, 0) with centre (0, 1, 0) give (2,
// 1, 0). On the body's own object the rotation is exactly identity, free of rounding, so the test
// for a direct shape in RebuildCompound can compare exactly.
btTransform PhysicsWorld::Impl::LocalPose(const ColliderProxy& p, const BodyProxy& b, const Vec3& pos,
                                          const Quat& rot) {
    if (p.object == b.object) return btTransform(btQuaternion::getIdentity(), ToBt(p.scaled.center));
    const Transform& bt = b.object->transform();
    const Quat inv = glm::inverse(bt.Rotation());
    return ToBt(inv * (pos + rot * p.scaled.center - bt.Position()), glm::normalize(inv * rot));
}

// Takes the collider out of the trigger broadphase, the simulation and its body's list. Each part
// is checked first, so a collider that has not joined yet passes through unchanged.
void PhysicsWorld::Impl::Detach(ColliderProxy& p) {
    if (p.inQuery) {
        triggerBroadphase.Remove(p);
        p.inQuery = false;
    }
    if (p.solid) {
        // The simulation holds a plain pointer, so the object leaves it before being destroyed.
        sim.removeCollisionObject(p.solid.get());
        p.solid.reset();
    }
    if (p.body) {
        auto& list = p.body->attached;
        list.erase(std::remove(list.begin(), list.end(), &p), list.end());
        // Triggers have childIndex -1 and are not in the compound, so losing one needs no rebuild.
        if (p.childIndex >= 0) p.body->compoundDirty = true;
        p.childIndex = -1;
        p.body = nullptr;
    }
}

// A trigger that only changed size (a pulse of its scale) keeps its place in the broadphase
// and its contacts: a new shape and box instead of leaving and joining again every frame.
void PhysicsWorld::Impl::Reshape(ColliderProxy& p, const ColliderShape& scaled) {
    // The query object points at the old shape until the new one is set, so the old one is put
    // aside rather than freed here.
    retiredShapes.push_back(std::move(p.shape));
    p.shape = BuildShape(scaled);
    p.query->setCollisionShape(p.shape.get());
    // Must come before LocalPose, which reads the centre from p.scaled.
    p.scaled = scaled;
    const Transform& t = p.object->transform();
    p.seenPosition = t.Position();
    p.seenRotation = t.Rotation();
    if (p.body) p.local = LocalPose(p, *p.body, p.seenPosition, p.seenRotation);
    p.query->setWorldTransform(ToBt(p.seenPosition + p.seenRotation * scaled.center, p.seenRotation));
    PlaceQueryBox(p, false);
}

// Takes the collider out of everything and joins it again under the given body (null for static),
// trigger state and shape. Detach comes first because it needs the old body and childIndex, which
// are replaced below.
void PhysicsWorld::Impl::Reattach(ColliderProxy& p, BodyProxy* b, bool trigger, bool detect,
                                  const ColliderShape& scaled, bool reshape) {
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
    p.layer = p.object->Layer();
    p.stale = false;
    if (b) {
        // Keeps the list ordered by id, so the compound's children come in the same order however
        // the colliders joined: 5 goes between 3 and 7.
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
    // With detection off the collider keeps its group but gets an empty mask, so it stands in the
    // query world without pairing.
    AddToQuery(p, group, detect ? QueryMask(group) : 0);
    p.inQuery = true;
    // A solid collider with a body takes part in the simulation through that body's shape; only a
    // static one needs an object of its own.
    if (!b && !trigger) {
        p.solid = std::make_unique<btCollisionObject>();
        p.solid->setCollisionShape(p.shape.get());
        p.solid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        p.solid->setFriction(kFriction);
        p.solid->setUserPointer(&p);
        p.solid->setUserIndex(kColliderTag);
        p.solid->setWorldTransform(world);
        AddObjectToSim(*p.solid, kSimStatic, SimMask(kSimStatic));
        // A new Bullet object starts active. Asleep, it does not count as the active side when
        // Bullet decides which pairs need work.
        p.solid->forceActivationState(ISLAND_SLEEPING);
    }
}

// The caller has already stored the new centre in p.scaled, and centerMoved reports it because the
// Transform's pose does not show such a change.
void PhysicsWorld::Impl::PlaceStatic(ColliderProxy& p, bool centerMoved) {
    const Transform& t = p.object->transform();
    const Vec3 pos = t.Position();
    const Quat rot = t.Rotation();
    if (!centerMoved && pos == p.seenPosition && rot == p.seenRotation) return;
    p.seenPosition = pos;
    p.seenRotation = rot;
    const btTransform world = ToBt(pos + rot * p.scaled.center, rot);
    p.query->setWorldTransform(world);
    // One that moved once is likely to move again.
    PlaceQueryBox(p, true);
    if (p.solid) {
        p.solid->setWorldTransform(world);
        // Bullet may pass over the boxes of sleeping objects, so the box is brought to the new
        // place here.
        sim.updateSingleAabb(p.solid.get());
    }
}

void PhysicsWorld::Impl::PlaceAttached(ColliderProxy& p) {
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
    // A trigger has no place in the compound; its new local pose is enough, and
    // PlaceAttachedQueries applies it.
    if (p.childIndex < 0) return;
    // A direct body uses the bare shape, which cannot hold an offset. Once the centre leaves (0,
    // 0, 0) the compound has to be built again; otherwise the child is moved in place.
    if (b.direct)
        b.compoundDirty = true;
    else
        b.compound->updateChildTransform(p.childIndex, local, true);
}

// Brings a collider in line with its component, its Transform and its body.
void PhysicsWorld::Impl::SyncCollider(ColliderProxy& p) {
    const Transform& t = p.object->transform();
    // Most colliders stand still or ride a body unchanged: with the same pose, bodies and
    // settings as at the last sync there is nothing to redo.
    const bool trigger = p.collider->isTrigger;
    // The stale flag is tested first and the virtual shape comparison last, so a collider with
    // another change skips the costlier call.
    const bool settingsSeen = !p.stale && p.bodyGeneration == bodyGeneration && trigger == p.trigger &&
                              p.layer == p.object->Layer() &&
                              (!p.body || p.body->rb->detectCollisions == p.detect) &&
                              p.collider->StillHasShape(p.unscaled);
    if (settingsSeen && p.poseVersion == t.PoseVersion()) return;
    // One on its body's own object is carried by the body: a move that leaves its size as it
    // was changes nothing here (its offset in the body's frame is its centre).
    if (settingsSeen && p.body && p.body->object == p.object && t.LossyScale() == p.seenScale) {
        // Recording the version lets the next sync stop at the test above until the Transform
        // changes again.
        p.poseVersion = t.PoseVersion();
        return;
    }
    Resync(p, p.collider->Shape(), trigger);
}

// Picks the smallest update that will do: Reshape for a trigger that only changed size, Reattach
// when its links or a solid's size changed, and otherwise a plain move.
void PhysicsWorld::Impl::Resync(ColliderProxy& p, const ColliderShape& unscaled, bool trigger) {
    const Transform& t = p.object->transform();
    const bool poseSeen = !p.stale && p.poseVersion == t.PoseVersion() && p.bodyGeneration == bodyGeneration;
    // A body can only change when bodies come or go or an object changes parent.
    BodyProxy* b;
    const std::uint64_t hierarchyVersion = world->HierarchyVersion();
    if (poseSeen ||
        (!p.stale && p.bodyGeneration == bodyGeneration &&
         (!p.object->Parent() || p.hierarchyVersion == hierarchyVersion))) {
        b = p.body;
    } else {
        b = ResolveBody(p.object);
        p.bodyGeneration = bodyGeneration;
        p.hierarchyVersion = hierarchyVersion;
    }
    const bool detect = !b || b->rb->detectCollisions;
    p.seenScale = t.LossyScale();
    const ColliderShape scaled = unscaled.Scaled(p.seenScale);
    p.unscaled = unscaled;
    p.poseVersion = t.PoseVersion();
    // p.scaled still describes the shape as it was built, so this must be compared before anything
    // below overwrites it.
    const bool reshape = !p.shape || !SameDimensions(scaled, p.scaled);
    const bool sameLinks = !p.stale && p.shape && b == p.body && trigger == p.trigger && detect == p.detect &&
                           p.layer == p.object->Layer();
    // Only triggers take this way: a solid's shape is also held by a compound or a static object,
    // which Reattach brings up to date.
    if (sameLinks && reshape && trigger) {
        Reshape(p, scaled);
        return;
    }
    if (p.stale || reshape || b != p.body || trigger != p.trigger || detect != p.detect ||
        p.layer != p.object->Layer()) {
        Reattach(p, b, trigger, detect, scaled, reshape);
        return;
    }
    // Only the centre or the pose can differ by now. The comparison comes before the new centre is
    // stored, and the store before the two Place calls that read it.
    const bool centerMoved = scaled.center != p.scaled.center;
    p.scaled.center = scaled.center;
    if (b)
        PlaceAttached(p);
    else
        PlaceStatic(p, centerMoved);
}

// Passes b.mass and b.kinematic on to Bullet. The body's shape and b.compound must be current, as
// the inertia is worked out from them.
void PhysicsWorld::Impl::ApplyMass(BodyProxy& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Zero mass marks a body static; a kinematic one must stay out of that list.
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        // A kinematic body is moved from outside, so it must not fall asleep and have its moves
        // missed.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet takes a mass of 0 as immovable, so a dynamic body gets at least kMinMass.
        const float m = std::max(b.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        // Without solid colliders there is no shape to measure, so the inertia is a tenth of the
        // mass on each axis: mass 2 gives 0.2.
        if (b.compound->getNumChildShapes() > 0)
            body.getCollisionShape()->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * m);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(m, inertia);
        // An ordinary state change cannot leave DISABLE_DEACTIVATION, so a body that was kinematic
        // is forced back and can sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
}

btVector3 PhysicsWorld::Impl::BodyGravity(const BodyProxy& b) const {
    return b.gravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0);
}

// Group and mask are fixed on joining, so a change of kinematic, detection or layer means leaving
// and joining again.
void PhysicsWorld::Impl::AddToSim(BodyProxy& b) {
    const int group = b.kinematic ? kSimKinematic : kSimDynamic;
    b.layer = b.object->Layer();
    // Without this flag, joining the world would replace the body's own gravity with the world's.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    AddObjectToSim(*b.body, group, b.detect ? SimMask(group) : 0);
    b.body->setGravity(BodyGravity(b));
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromSim(BodyProxy& b) {
    if (!b.inWorld) return;
    sim.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// A body of one centred collider uses that collider's shape itself; the compound's extra
// layer only pays off for several.
void PhysicsWorld::Impl::RebuildCompound(BodyProxy& b) {
    // The body leaves first so that Bullet keeps no contacts made with the old shape.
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
    // With exactly one child, only is that child and not null. An offset child still needs the
    // compound to carry its offset.
    b.direct = compound->getNumChildShapes() == 1 && only->local == btTransform::getIdentity();
    // The body gets its new shape before the move below frees the old compound, so it is not left
    // pointing at a freed one.
    b.body->setCollisionShape(b.direct ? only->shape.get() : compound.get());
    b.compound = std::move(compound);
    b.compoundDirty = false;
    ApplyMass(b);
    AddToSim(b);
}

// Gives Bullet the Rigidbody fields that changed since the last step.
void PhysicsWorld::Impl::SyncBodyParams(BodyProxy& b) {
    // readd collects changes that take effect on joining, mass those that need ApplyMass. A new
    // record's mass and drag of -1 differ from ordinary values, so the first call passes them on.
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    bool readd = false;
    bool mass = false;
    if (rb.isKinematic != b.kinematic) {
        b.kinematic = rb.isKinematic;
        readd = mass = true;
        // writeOrder leaves kinematic bodies out, so it must be collected again.
        writeOrderDirty = true;
    }
    if (rb.detectCollisions != b.detect) {
        b.detect = rb.detectCollisions;
        readd = true;
    }
    // Its pairs were filtered by the layer it had.
    if (b.inWorld && b.object->Layer() != b.layer) readd = true;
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
    // A new body starts dirty, so its compound exists before ApplyMass and UpdateContinuous read
    // it. RebuildCompound applies the mass and rejoins by itself.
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

// With a bounding radius of 1, a body that moves more than 0.5 in a step is swept as a ball of
// radius 0.5. A threshold of 0 turns the sweep off.
void PhysicsWorld::Impl::UpdateContinuous(BodyProxy& b) {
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
void PhysicsWorld::Impl::PrepareBody(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Transform& t = b.object->transform();
    // Pending moves go into the Transform first, so the pose read below already includes them.
    if (rb.pendingPosition_) t.SetPosition(*rb.pendingPosition_);
    if (rb.pendingRotation_) t.SetRotation(*rb.pendingRotation_);
    const Vec3 pos = t.Position();
    const Quat rot = t.Rotation();

    // The depth can only change with the world's parent links.
    if (b.depthVersion != world->HierarchyVersion()) {
        b.depthVersion = world->HierarchyVersion();
        int depth = 0;
        // Counts ancestors: an object two levels below a root gets 2. WriteBack sorts by it, so a
        // change marks the order dirty.
        for (const GameObject* o = b.object->Parent(); o; o = o->Parent()) ++depth;
        if (depth != b.depth) {
            b.depth = depth;
            writeOrderDirty = true;
        }
    }

    if (b.kinematic) {
        // Bullet derives the kinematic velocity from the previous pose to this one.
        if (!b.placed)
            Teleport(body, ToBt(pos, rot));
        else
            body.setWorldTransform(ToBt(pos, rot));
        b.placed = true;
    } else {
        // A pose other than the one WriteBack last read back was set by code or by a moved parent,
        // so the body jumps there and wakes.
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
        // A field that differs from the value last pulled was set by code and replaces Bullet's
        // velocity; pending changes are then added on top.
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
            // The factors clear frozen axes: (3, 2, 0) with y frozen becomes (3, 0, 0).
            body.setLinearVelocity(v * body.getLinearFactor());
            body.setAngularVelocity(w * body.getAngularFactor());
        }
        // Comes after the velocities are set, because the impulse adds to the angular velocity and
        // would otherwise be overwritten.
        if (rb.pendingTorqueImpulse_ != Vec3(0)) {
            body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
            wake = true;
        }
        if (wake) {
            body.activate(true);
            // Makes WriteBack write this body even if it falls asleep during the step.
            b.wasActive = true;
        }
    }
    // Clears kinematic bodies' requests too, so forces given to one are dropped rather than saved
    // for later.
    rb.ClearPending();
}

void PhysicsWorld::Impl::WriteBack() {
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
        // A body that has just fallen asleep is written once more, so its Transform and velocities
        // match where it came to rest.
        b->moved = active || b->wasActive;
        if (b->moved) {
            const btTransform& w = b->body->getWorldTransform();
            Transform& t = b->object->transform();
            t.SetPosition(FromBt(w.getOrigin()));
            t.SetRotation(FromBt(w.getRotation()));
            // Read back from the Transform rather than from Bullet, so rounding on the way through
            // parents does not look like a move to PrepareBody.
            b->writtenPosition = t.Position();
            b->writtenRotation = t.Rotation();
            b->rb->velocity = b->pulledVelocity = FromBt(b->body->getLinearVelocity());
            b->rb->angularVelocity = b->pulledAngularVelocity = FromBt(b->body->getAngularVelocity());
        }
        b->wasActive = active;
    }
    // Kinematic bodies take their pose from the Transform, so only the velocities Bullet derived
    // are handed back.
    for (auto& b : bodies) {
        if (!b->kinematic) continue;
        b->moved = true;
        b->rb->velocity = b->pulledVelocity = FromBt(b->body->getLinearVelocity());
        b->rb->angularVelocity = b->pulledAngularVelocity = FromBt(b->body->getAngularVelocity());
    }
}

// Needs the moved flags that WriteBack sets. Each collider is placed by the body's pose times its
// local one: without rotation, a body at (5, 0, 0) puts a local (0, 1, 0) at (5, 1, 0).
void PhysicsWorld::Impl::PlaceAttachedQueries() {
    for (auto& b : bodies) {
        if (!b->moved) continue;
        const btTransform& w = b->body->getWorldTransform();
        for (ColliderProxy* p : b->attached) {
            p->query->setWorldTransform(w * p->local);
            PlaceQueryBox(*p, true);
        }
    }
}

}  // namespace engine
