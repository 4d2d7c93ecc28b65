/*
 * Compares the touching pairs of a step with the remembered contacts and reports the differences.
 * contacts_ keeps the begin order and serialOf_ answers lookups by key, so both must change
 * together.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>

namespace engine::physics_detail {

void TriggerContacts::Update(std::vector<PairKey>& touching, std::vector<ContactChange>& out) {
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    size_t kept = 0;
    for (const Contact& c : contacts_) {
        if (std::binary_search(touching.begin(), touching.end(), c.key)) {
            out.push_back({ContactEvent::Stay, c.key, c.serial});
            // Compacts in place: kept never passes the element being read, so no unread contact is
            // overwritten and the begin order survives.
            contacts_[kept++] = c;
        } else {
            out.push_back({ContactEvent::Exit, c.key, c.serial});
            serialOf_.erase(c.key);
            ++endings_;
        }
    }
    contacts_.resize(kept);

    for (PairKey key : touching) {
        if (serialOf_.count(key)) continue;
        // A pair that ends and touches again gets a new serial, so IsCurrent rejects changes left
        // from its earlier contact.
        const std::uint64_t serial = nextSerial_++;
        serialOf_.emplace(key, serial);
        contacts_.push_back({key, serial});
        out.push_back({ContactEvent::Enter, key, serial});
    }
}

void TriggerContacts::RemoveAllOf(std::uint32_t id, std::vector<ContactChange>& out) {
    size_t kept = 0;
    for (const Contact& c : contacts_) {
        if (LowId(c.key) == id || HighId(c.key) == id) {
            out.push_back({ContactEvent::Exit, c.key, c.serial});
            serialOf_.erase(c.key);
            ++endings_;
        } else {
            contacts_[kept++] = c;
        }
    }
    contacts_.resize(kept);
}

}  // namespace engine::physics_detail
