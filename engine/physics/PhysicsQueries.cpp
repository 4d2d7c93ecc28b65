// Ray casts against the trigger world.

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Walks the trigger world's trees along a ray and tests the shapes it meets exactly; keeps the
// nearest hit or every hit.
struct RayWalk {
    RayWalk(const Vec3& from, const Vec3& unitDirection, float length, unsigned mask, bool triggers, bool all)
        : origin(from),
          direction(unitDirection),
          maxDistance(length),
          layerMask(mask),
          includeTriggers(triggers),
          keepAll(all) {
        // Slab test inputs, worked out once per ray. A zero component gets a huge finite inverse
        // instead of infinity, which would turn into NaN when multiplied by a zero offset to a box
        // face.
        for (int i = 0; i < 3; ++i) {
            inverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1.0f / direction[i];
            // Picks which of the two box corners the ray meets first on this axis: 1 means it
            // travels towards the negative side and enters through boxMax.
            signs[i] = inverse[i] < 0;
        }
    }

    // Called for each collider the tree walk offers. The cheap rejections come first, so the exact
    // shape test runs only on what is left.
    void Visit(const ColliderProxy& p) {
        if (!p.detect || (p.trigger && !includeTriggers)) return;
        // Only boxes the ray enters within reach count.
        const btVector3 bounds[2] = {p.boxMin, p.boxMax};
        btScalar enter;
        if (!btRayAabb2(ToBt(origin), inverse, signs, bounds, enter, 0, maxDistance)) return;
        const int layer = p.object->Layer();
        // The range check must precede the shift, which is undefined for a negative or too large
        // count. An object on layer 3 needs bit 8 in the mask; one outside 0 to 31 is never hit.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return;
        float distance;
        Vec3 normal;
        if (!RayHit(PlaceOf(p), origin, direction, maxDistance, distance, normal)) return;
        hits.push_back({&p, distance, normal});
        // Only something nearer can matter from now on.
        if (!keepAll) maxDistance = distance;
    }

    struct Found {
        const ColliderProxy* proxy;
        float distance;
        Vec3 normal;
    };
    Vec3 origin, direction;
    // Current reach, in world units because direction is a unit vector. In nearest mode it shrinks
    // with each hit, so later boxes and shapes are tested against the shorter ray.
    float maxDistance;
    unsigned layerMask;
    bool includeTriggers, keepAll;
    btVector3 inverse;
    unsigned signs[3];
    std::vector<Found> hits;
};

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

// Splits a ray into unit direction and capped length; on false neither output is written.
// Direction (0, 0, 5) with maxDistance 10 gives (0, 0, 1) and 10, so the vector's own length does
// not stretch the reach.
bool RaySpan(const Vec3& direction, float maxDistance, Vec3& unit, float& length) {
    const float n = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(n > 1e-8f) || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, kMaxRayDistance);
    unit = direction / n;
    return true;
}

}  // namespace

// On a miss or an unusable ray, hit keeps whatever the caller had in it.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                           RaycastHit& hit, bool includeTriggers) const {
    Vec3 unit;
    float length;
    if (!RaySpan(direction, maxDistance, unit, length)) return false;
    impl_->SyncJoined();
    RayWalk walk(origin, unit, length, layerMask, includeTriggers, false);
    impl_->triggerBroadphase.RayTest(ToBt(origin), ToBt(origin + unit * length),
                                     [&walk](ColliderProxy& p) { walk.Visit(p); });
    if (walk.hits.empty()) return false;
    // The walk only keeps nearer hits, so the last one is the nearest; ties go to the first joined.
    const RayWalk::Found* best = &walk.hits.back();
    // With hits at 8, 3 and 3 from ids 1, 4 and 6, best starts at id 6 and moves to id 4; id 1 is
    // farther and is passed over.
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
    impl_->triggerBroadphase.RayTest(ToBt(origin), ToBt(origin + unit * length),
                                     [&walk](ColliderProxy& p) { walk.Visit(p); });
    // Nearest first. The id breaks equal distances, since std::sort keeps no order among equals
    // and the result would otherwise depend on the walk.
    std::sort(walk.hits.begin(), walk.hits.end(), [](const auto& x, const auto& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.proxy->id < y.proxy->id;
    });
    hits.reserve(walk.hits.size());
    for (const auto& f : walk.hits) hits.push_back(MakeHit(f.proxy, origin, unit, f.distance, f.normal));
    return hits;
}

// The collider's own object, which can differ from the one carrying the rigidbody; null when
// nothing was hit.
GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
