#pragma once
// Private to engine/physics: the broadphase of the trigger world. Only pairs with a trigger on
// at least one side can ever report, so triggers and solid colliders stand in two dynamic trees
// and a crowd of solids is never searched against itself. A collider whose box moved is on the
// move set: at the next update a moved trigger is searched against both trees, a moved solid
// against the triggers only, and what stood still is not searched at all; its pairs stay.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::physics_detail {

struct ColliderProxy;

class TriggerBroadphase {
public:
    struct Pair {
        ColliderProxy* a;  // the lower id
        ColliderProxy* b;
    };
    // Whether two colliders whose boxes overlap may sense each other at all.
    using Keep = std::function<bool(const ColliderProxy&, const ColliderProxy&)>;
    using Lookup = std::function<ColliderProxy*(std::uint32_t id)>;

    void Add(ColliderProxy& p, const btVector3& lo, const btVector3& hi);
    void Remove(ColliderProxy& p);
    // The box it stands with from now on (a moving one's is grown beyond its own).
    void Place(ColliderProxy& p, const btVector3& lo, const btVector3& hi);

    // Brings the pairs up to date with what moved since the last update.
    void UpdatePairs(const Lookup& lookup, const Keep& keep);
    const std::vector<Pair>& Pairs() const { return pairs_; }

    // Every collider whose box the segment crosses.
    void RayTest(const btVector3& from, const btVector3& to,
                 const std::function<void(ColliderProxy&)>& visit) const;

private:
    btDbvt& TreeOf(const ColliderProxy& p);
    void MarkMoved(ColliderProxy& p);
    void DropPairsOf(const ColliderProxy& p);

    btDbvt triggers_, solids_;
    std::vector<std::uint32_t> moved_;  // ids; one may have left since
    std::vector<Pair> pairs_;
    btNodeStack stack_;
};

}  // namespace engine::physics_detail
