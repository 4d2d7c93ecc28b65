#pragma once
// The nav surfaces and obstacles of a world that are switched on. They enter and leave as they
// switch on and off, so planning a crowd's paths never searches the scene.

#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/Object.h"

namespace engine {

class NavObstacle;
class NavSurface;

class NavScene final : public WorldSystem {
public:
    static NavScene& Of(World& world);
    // Null while nothing in the world was ever switched on.
    static NavScene* Find(const World& world) { return world.FindSystem<NavScene>(); }

    void Add(NavSurface& surface);
    void Remove(const NavSurface& surface);
    void Add(NavObstacle& obstacle);
    void Remove(const NavObstacle& obstacle);

    // The earliest switched on of those still on; null without one.
    const NavSurface* Surface() const;
    const std::vector<Ref<NavObstacle>>& Obstacles() const { return obstacles_; }

private:
    std::vector<Ref<NavSurface>> surfaces_;
    std::vector<Ref<NavObstacle>> obstacles_;
};

}  // namespace engine
