/*
 * Keeps one list of zombies per world and answers from it which of them are alive and wanted. The
 * order of the list carries no meaning, because Living sorts what it returns by place in the scene
 * tree. Bites need no list: the number of the last bitten frame, shared by all zombies, tells
 * whether a bite is the first.
 */
#include "game/zombies/ZombieRoster.h"

#include <algorithm>
#include <memory>

#include "engine/loop/TreeOrder.h"
#include "engine/scene/GameObject.h"
#include "game/zombies/ZombieController.h"

namespace game {

ZombieRoster& ZombieRoster::Of(engine::World& world) {
    return world.SystemOf<ZombieRoster>();
}

void ZombieRoster::Add(ZombieController& zombie) {
    if (std::find(zombies_.begin(), zombies_.end(), &zombie) == zombies_.end()) zombies_.emplace_back(&zombie);
}

void ZombieRoster::Remove(const ZombieController& zombie) {
    // Also sweeps out references that have gone empty, whichever zombie is being removed.
    std::erase_if(zombies_, [&](const engine::Ref<ZombieController>& z) { return !z || z.Get() == &zombie; });
}

std::vector<ZombieController*> ZombieRoster::Living(engine::World& world,
                                                    const std::function<bool(const ZombieController&)>& pick) {
    std::vector<ZombieController*> out;
    for (const auto& ref : zombies_)
        if (ZombieController* z = ref.Get(); z && !z->IsDead() && z->gameObject().ActiveInHierarchy() && pick(*z))
            out.push_back(z);
    if (out.size() > 1) {
        // Each key is worked out once per zombie here, not again in every comparison of the sort.
        std::vector<std::pair<std::vector<size_t>, ZombieController*>> keyed;
        keyed.reserve(out.size());
        for (ZombieController* z : out) keyed.emplace_back(engine::TreeOrderKey(world, z->gameObject()), z);
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    }
    return out;
}

bool ZombieRoster::LandBite(long frame) {
    if (frame == biteFrame_) return false;
    biteFrame_ = frame;
    return true;
}

}  // namespace game
