/*
 * Gives the walkable rectangle as world-space bounds and registers the surface with the NavScene
 * while it is on.
 */
#include "engine/nav/NavSurface.h"

#include <cmath>
#include <limits>

#include "engine/nav/NavScene.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(NavSurface, Component) {
    t.Field("center", &NavSurface::center);
    t.Field("size", &NavSurface::size);
    t.Field("cellSize", &NavSurface::cellSize);
}

void NavSurface::Bounds(Vec2& min, Vec2& max) const {
    const Transform& t = transform();
    // Starts inside out, so the first corner sets both ends.
    min = Vec2(std::numeric_limits<float>::max());
    max = Vec2(std::numeric_limits<float>::lowest());
    // All four corners are needed because rotation can make any of them the outermost. A 10 by 10
    // surface turned by 45 degrees yields bounds about 14.1 wide, more than the surface itself.
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
            const Vec3 p = t.TransformPoint(center + Vec3(size.x * sx, 0, size.z * sz));
            min = glm::min(min, Vec2(p.x, p.z));
            max = glm::max(max, Vec2(p.x, p.z));
        }
}

void NavSurface::Enabled() {
    NavScene::Of(world()).Add(*this);
}

void NavSurface::Disabled() {
    if (NavScene* scene = NavScene::Find(world())) scene->Remove(*this);
}

}  // namespace engine
