#pragma once
// Which trigger pairs touch, remembered from step to step in the order the contacts began.
// Colliders are named by their join id, so the order never depends on addresses.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::physics_detail {

// Lower id in the high half, so sorting keys sorts pairs by (lower id, higher id).
using PairKey = std::uint64_t;
inline PairKey MakePairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<PairKey>(a) << 32) | b;
}
inline std::uint32_t LowId(PairKey k) {
    return static_cast<std::uint32_t>(k >> 32);
}
inline std::uint32_t HighId(PairKey k) {
    return static_cast<std::uint32_t>(k & 0xffffffffu);
}

enum class ContactEvent { Enter, Stay, Exit };

struct ContactChange {
    ContactEvent event;
    PairKey key;
    std::uint64_t serial;  // tells a contact from a later one of the same pair
};

class TriggerContacts {
public:
    // Takes this step's touching pairs (any order, duplicates allowed; sorted in place) and
    // appends the changes: stays and exits in begin order, then enters in key order.
    void Update(std::vector<PairKey>& touching, std::vector<ContactChange>& out);
    // Ends every contact of a collider; appends the exits in begin order.
    void RemoveAllOf(std::uint32_t id, std::vector<ContactChange>& out);
    // The contact a change belongs to is still on.
    bool IsCurrent(PairKey key, std::uint64_t serial) const {
        auto it = serialOf_.find(key);
        return it != serialOf_.end() && it->second == serial;
    }
    size_t Count() const { return contacts_.size(); }
    // Grows whenever a contact ends: with the same count a contact found current still is.
    std::uint64_t Endings() const { return endings_; }

private:
    struct Contact {
        PairKey key;
        std::uint64_t serial;
    };
    std::vector<Contact> contacts_;  // in begin order
    std::unordered_map<PairKey, std::uint64_t> serialOf_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t endings_ = 0;
};

}  // namespace engine::physics_detail
