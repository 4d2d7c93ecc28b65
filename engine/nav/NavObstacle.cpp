/*
 * Turns a box component into the flat rectangle that path finding tests against, and registers it
 * with the world's NavScene while it is on. Footprint works from the current transform on each
 * call, so a moved obstacle counts at its new place in the next query.
 */
#include "engine/nav/NavObstacle.h"

#include <cmath>

#include "engine/nav/NavScene.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(NavObstacle, Component) {
    t.Field("center", &NavObstacle::center);
    t.Field("size", &NavObstacle::size);
}

NavFootprint NavObstacle::Footprint() const {
    const Transform& t = transform();
    const Vec3 c = t.TransformPoint(center);
    const Vec3 scale = glm::abs(t.LossyScale());
    NavFootprint f;
    f.center = {c.x, c.z};
    // Absolute values keep mirrored scales or negative sizes from giving negative half sizes.
    f.halfExtents = Vec2(std::abs(size.x) * scale.x, std::abs(size.z) * scale.z) * 0.5f;
    // The box turns with the object's yaw; a box tipped on its side keeps the world axes.
    const Vec3 right = t.Right();
    const Vec2 x(right.x, right.z);
    if (glm::length(x) > 1e-4f) {
        f.axisX = glm::normalize(x);
        // A quarter turn of axisX, so the two stay at right angles: (0.6, 0.8) gives (-0.8, 0.6).
        f.axisZ = {-f.axisX.y, f.axisX.x};
    }
    return f;
}

void NavObstacle::Enabled() {
    NavScene::Of(world()).Add(*this);
}

void NavObstacle::Disabled() {
    if (NavScene* scene = NavScene::Find(world())) scene->Remove(*this);
}

}  // namespace engine
