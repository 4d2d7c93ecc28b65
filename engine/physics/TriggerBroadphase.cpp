/*
 * Finds overlapping collider pairs by searching only for what moved since the last update. Adding
 * or placing a collider puts its id on the move set; UpdatePairs then drops every pair with a
 * moved side, queries the trees with each moved box, keeps what the filter accepts and empties the
 * set. Each proxy stores its leaf, its moved flag and the number of pairs naming it, and these
 * change together with the trees and the pair list. Pairs and leaves hold raw proxy pointers, so a
 * proxy must be removed before it is destroyed.
 */
#include "engine/physics/TriggerBroadphase.h"

#include <algorithm>

#include "engine/physics/BulletBridge.h"

namespace engine::physics_detail {

namespace {

struct Visitor final : btDbvt::ICollide {
    explicit Visitor(const std::function<void(ColliderProxy&)>& f) : visit(f) {}
    void Process(const btDbvtNode* leaf) override { visit(*static_cast<ColliderProxy*>(leaf->data)); }
    const std::function<void(ColliderProxy&)>& visit;
};

}  // namespace

btDbvt& TriggerBroadphase::TreeOf(const ColliderProxy& p) {
    // Goes by the flag stored in Add and not by p.trigger, so a leaf is still found in its own
    // tree if p.trigger changes later.
    return p.leafIsTrigger ? triggers_ : solids_;
}

void TriggerBroadphase::MarkMoved(ColliderProxy& p) {
    if (p.moved) return;
    p.moved = true;
    moved_.push_back(p.id);
}

void TriggerBroadphase::DropPairsOf(const ColliderProxy& p) {
    // The count spares a collider without pairs the scan of the whole list.
    if (p.pairs == 0) return;
    std::erase_if(pairs_, [&p](const Pair& pair) {
        if (pair.a != &p && pair.b != &p) return false;
        --pair.a->pairs;
        --pair.b->pairs;
        return true;
    });
}

void TriggerBroadphase::Add(ColliderProxy& p, const btVector3& lo, const btVector3& hi) {
    p.leafIsTrigger = p.trigger;
    p.leaf = TreeOf(p).insert(btDbvtVolume::FromMM(lo, hi), &p);
    MarkMoved(p);
}

void TriggerBroadphase::Remove(ColliderProxy& p) {
    if (!p.leaf) return;
    TreeOf(p).remove(p.leaf);
    p.leaf = nullptr;
    DropPairsOf(p);
}

void TriggerBroadphase::Place(ColliderProxy& p, const btVector3& lo, const btVector3& hi) {
    if (!p.leaf) return;
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    TreeOf(p).update(p.leaf, box);
    MarkMoved(p);
}

void TriggerBroadphase::UpdatePairs(const Lookup& lookup, const Keep& keep) {
    if (moved_.empty()) return;
    // What moved pairs afresh; pairs between colliders that both stood still stay as they are.
    std::erase_if(pairs_, [](const Pair& pair) {
        if (!pair.a->moved && !pair.b->moved) return false;
        --pair.a->pairs;
        --pair.b->pairs;
        return true;
    });
    for (std::uint32_t id : moved_) {
        ColliderProxy* p = lookup(id);
        // An id can outlast its collider or its leaf, so both are checked before the leaf's box is
        // read.
        if (!p || !p->moved || !p->leaf) continue;
        const std::function<void(ColliderProxy&)> pairWith = [&](ColliderProxy& q) {
            // Two that both moved find each other twice: the lower id keeps the pair.
            if (&q == p || (q.moved && q.id < p->id) || !keep(*p, q)) return;
            // If 3 and 7 both moved, the search for 7 skips 3, and the search for 3 stores (3, 7).
            ColliderProxy* a = p->id < q.id ? p : &q;
            ColliderProxy* b = a == p ? &q : p;
            pairs_.push_back({a, b});
            ++a->pairs;
            ++b->pairs;
        };
        Visitor visitor(pairWith);
        const btDbvtVolume& box = p->leaf->volume;
        triggers_.collideTVNoStackAlloc(triggers_.m_root, box, stack_, visitor);
        if (p->leafIsTrigger) solids_.collideTVNoStackAlloc(solids_.m_root, box, stack_, visitor);
    }
    // Flags are cleared only after all searches, since the duplicate test reads q.moved: with 3
    // cleared early, 7 would pair with it again.
    for (std::uint32_t id : moved_)
        if (ColliderProxy* p = lookup(id)) p->moved = false;
    moved_.clear();
    // One small rebalancing step per tree spreads the upkeep over many updates.
    triggers_.optimizeIncremental(1);
    solids_.optimizeIncremental(1);
}

void TriggerBroadphase::RayTest(const btVector3& from, const btVector3& to,
                                const std::function<void(ColliderProxy&)>& visit) const {
    Visitor visitor(visit);
    btDbvt::rayTest(triggers_.m_root, from, to, visitor);
    btDbvt::rayTest(solids_.m_root, from, to, visitor);
}

}  // namespace engine::physics_detail
