#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Where an object stands in a pre-order walk of the world: its scene, then the sibling index of
// each level from the root down. Comparing two keys compares their walk order.
std::vector<size_t> TreeKey(World& world, const GameObject& obj) {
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
    key.push_back(&at->scene() == &world.KeepAliveScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

CanvasRegistry& CanvasRegistry::Of(World& world) {
    if (auto* registry = world.FindSystem<CanvasRegistry>()) return *registry;
    auto registry = std::make_shared<CanvasRegistry>();
    world.AddSystem(registry);
    return *registry;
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
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    struct Entry {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    std::vector<Entry> roots;
    for (const auto& c : canvases_)
        if (c->enabled() && c->gameObject().ActiveInHierarchy() && c->IsRoot())
            roots.push_back({c.Get(), TreeKey(world, c->gameObject())});
    std::sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const Entry& e : roots) out.push_back(e.canvas);
    return out;
}

}  // namespace engine
