#include "engine/nav/Navigation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/loop/World.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {
float gDefaultCellSize = 0.5f;

// The surface and obstacles as found once per frame: a crowd of agents plans many paths in one
// frame, and a scene search for each costs a busy level dearly. An obstacle switched off later
// in the frame is left out when used; one switched on counts from the next frame.
class NavSceneCache final : public WorldSystem {
public:
    static NavSceneCache& Of(World& world) {
        if (auto* cache = world.FindSystem<NavSceneCache>()) return *cache;
        auto made = std::make_shared<NavSceneCache>();
        world.AddSystem(made);
        return *made;
    }
    void Refresh(World& world) {
        const long frame = world.time().FrameCount();
        if (frame == frame_) return;
        frame_ = frame;
        surface = world.FindFirst<NavSurface>();
        obstacles.clear();
        for (NavObstacle* o : world.FindAll<NavObstacle>()) obstacles.emplace_back(o);
    }

    Ref<NavSurface> surface;
    std::vector<Ref<NavObstacle>> obstacles;

private:
    long frame_ = -1;
};

}  // namespace

float Navigation::DefaultCellSize() {
    return gDefaultCellSize;
}
void Navigation::SetDefaultCellSize(float size) {
    gDefaultCellSize = std::max(0.01f, size);
}

NavPathStatus Navigation::CalculatePath(World& world, const Vec3& from, const Vec3& to, float radius,
                                        NavPath& path, const GameObject* ignore) {
    NavQuery q;
    q.start = from;
    q.target = to;
    q.radius = std::max(0.0f, radius);
    q.cellSize = gDefaultCellSize;
    NavSceneCache& scene = NavSceneCache::Of(world);
    scene.Refresh(world);
    if (const NavSurface* surface = scene.surface.Get(); surface && surface->gameObject().ActiveInHierarchy()) {
        q.cellSize = surface->cellSize;
        q.hasBounds = true;
        surface->Bounds(q.boundsMin, q.boundsMax);
    }
    for (const auto& ref : scene.obstacles)
        if (const NavObstacle* o = ref.Get(); o && o->IsActiveAndEnabled() && &o->gameObject() != ignore)
            q.obstacles.push_back(o->Footprint());
    return NavGrid::FindPath(q, path);
}

}  // namespace engine
