#pragma once
// The components of a level that a bot reads, found once per level instead of by a scene search
// every frame: levels make none of the kinds the bots read during play, and a destroyed one
// reads as empty. A fresh cache belongs to every level start.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game::bot {

class SceneCache {
public:
    using Known = std::vector<engine::Ref<engine::Component>>;

    // The ones of type T still there (and active, unless inactive ones are asked for too), in
    // scene order; iterating allocates nothing.
    template <class T>
    class Live {
    public:
        class iterator {
        public:
            iterator(Known::const_iterator at, Known::const_iterator end, bool includeInactive)
                : at_(at), end_(end), includeInactive_(includeInactive) {
                Skip();
            }
            T* operator*() const { return static_cast<T*>(at_->Get()); }
            iterator& operator++() {
                ++at_;
                Skip();
                return *this;
            }
            bool operator!=(const iterator& other) const { return at_ != other.at_; }

        private:
            void Skip() {
                for (; at_ != end_; ++at_)
                    if (const engine::Component* c = at_->Get();
                        c && (includeInactive_ || c->gameObject().ActiveInHierarchy()))
                        return;
            }
            Known::const_iterator at_, end_;
            bool includeInactive_;
        };

        Live(const Known& known, bool includeInactive) : known_(known), includeInactive_(includeInactive) {}
        iterator begin() const { return {known_.begin(), known_.end(), includeInactive_}; }
        iterator end() const { return {known_.end(), known_.end(), includeInactive_}; }
        bool empty() const { return !(begin() != end()); }

    private:
        const Known& known_;
        bool includeInactive_;
    };

    template <class T>
    Live<T> All(engine::World& world, bool includeInactive = false) {
        return Live<T>(KnownOf<T>(world), includeInactive);
    }

    // The first one, as World::FindFirst<T>(includeInactive) would find it.
    template <class T>
    T* First(engine::World& world, bool includeInactive = false) {
        for (T* found : All<T>(world, includeInactive)) return found;
        return nullptr;
    }

private:
    template <class T>
    const Known& KnownOf(engine::World& world) {
        const size_t slot = SlotOf<T>();
        if (slot >= byType_.size()) byType_.resize(slot + 1);
        std::unique_ptr<Known>& known = byType_[slot];
        if (!known) {
            known = std::make_unique<Known>();
            for (T* found : world.FindAll<T>(true)) known->emplace_back(found);
        }
        return *known;
    }

    // A small number per component type, so a lookup is an index rather than a hash.
    static size_t NextSlot() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    // Each list stays where it is while more types are added, so a range over one stays valid.
    std::vector<std::unique_ptr<Known>> byType_;
};

}  // namespace game::bot
