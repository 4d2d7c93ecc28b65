/*
 * Keeps the lists of surfaces and obstacles that path queries read. Of creates the system on first
 * use, while Find only looks it up; Insert and Erase keep each list free of duplicates and dead
 * references.
 */
#include "engine/nav/NavScene.h"

#include <algorithm>
#include <memory>

#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"

namespace engine {

namespace {

template <class T>
void Insert(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

// Entries of destroyed components go too.
template <class T>
void Erase(std::vector<Ref<T>>& list, const T& item) {
    std::erase_if(list, [&](const Ref<T>& ref) { return !ref || ref.Get() == &item; });
}

}  // namespace

NavScene& NavScene::Of(World& world) {
    if (NavScene* scene = Find(world)) return *scene;
    auto made = std::make_shared<NavScene>();
    // The returned reference relies on the world holding the shared system after this local
    // pointer is gone.
    world.AddSystem(made);
    return *made;
}

void NavScene::Add(NavSurface& surface) {
    Insert(surfaces_, surface);
}
void NavScene::Remove(const NavSurface& surface) {
    Erase(surfaces_, surface);
}
void NavScene::Add(NavObstacle& obstacle) {
    Insert(obstacles_, obstacle);
}
void NavScene::Remove(const NavObstacle& obstacle) {
    Erase(obstacles_, obstacle);
}

// Entries stand in the order they were added. A surface switched off and on again was erased in
// between, so it goes to the back.
const NavSurface* NavScene::Surface() const {
    for (const auto& ref : surfaces_)
        if (const NavSurface* surface = ref.Get(); surface && surface->IsActiveAndEnabled()) return surface;
    return nullptr;
}

}  // namespace engine
