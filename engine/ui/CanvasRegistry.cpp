/*
 * Keeps a world's canvases in a flat list and turns it, on request, into the enabled, active root
 * canvases sorted for drawing.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/loop/TreeOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasRegistry& CanvasRegistry::Of(World& world) {
    return world.SystemOf<CanvasRegistry>();
}

void CanvasRegistry::Add(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void CanvasRegistry::Remove(const Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> CanvasRegistry::RootsInDrawOrder(World& world) {
    // Must come first: the loop below dereferences the entries without a null check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    struct Entry {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    // Tree keys are worked out once per root here, not in every comparison.
    std::vector<Entry> roots;
    for (const auto& c : canvases_)
        if (c->enabled() && c->gameObject().ActiveInHierarchy() && c->IsRoot())
            roots.push_back({c.Get(), TreeOrderKey(world, c->gameObject())});
    std::sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        // Keys compare element by element, so {0, 2} comes before {1}, and a key that is a prefix
        // of another comes first.
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const Entry& e : roots) out.push_back(e.canvas);
    return out;
}

}  // namespace engine
