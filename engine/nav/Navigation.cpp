/*
 * Gathers a NavQuery from the world's NavScene and passes it to NavGrid::FindPath. Without a scene
 * the query has no obstacles or bounds and uses the default cell size.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavScene.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
float gDefaultCellSize = 0.5f;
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
    // A negative radius would shrink the obstacles instead of growing them.
    q.radius = std::max(0.0f, radius);
    q.cellSize = gDefaultCellSize;
    if (const NavScene* scene = NavScene::Find(world)) {
        if (const NavSurface* surface = scene->Surface()) {
            // Taken as set on the surface; BuildGrid applies the lower limit.
            q.cellSize = surface->cellSize;
            q.hasBounds = true;
            surface->Bounds(q.boundsMin, q.boundsMax);
        }
        // References that no longer resolve are skipped. Leaving out the ignored object keeps an
        // agent that carries an obstacle from being blocked by itself.
        for (const auto& ref : scene->Obstacles())
            if (const NavObstacle* o = ref.Get(); o && &o->gameObject() != ignore) q.obstacles.push_back(o->Footprint());
    }
    return NavGrid::FindPath(q, path);
}

}  // namespace engine
