// Ray casts against the query world.

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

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
        // The broadphase offers every collider; only boxes the ray enters within reach count.
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar enter;
        if (!btRayAabb2(ToBt(origin), m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max))
            return true;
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

}  // namespace engine
