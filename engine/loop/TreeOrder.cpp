/*
 * Builds an object's key by climbing from it to its root and noting the sibling index at each
 * level, then the scene. The result is reversed so that the scene comes first and the object's own
 * index last.
 */
#include "engine/loop/TreeOrder.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::vector<size_t> TreeOrderKey(World& world, const GameObject& obj) {
    std::vector<size_t> key;
    const GameObject* at = &obj;
    for (; at->Parent(); at = at->Parent()) {
        const auto& siblings = at->Parent()->Children();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == at) key.push_back(i);
    }
    const auto& roots = at->scene().Roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == at) key.push_back(i);
    // Pushed last so that it leads after the reversal. The key 0, 2, 1 means the active scene, its
    // third root, that root's second child. A parent's key, here 0, 2, is a prefix and so sorts
    // before its children.
    key.push_back(&at->scene() == &world.KeepAliveScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace engine
