#pragma once
// Where the sun's shadow map looks: an orthographic box along the light around the part of the
// camera's view that lies within the shadow distance. The box is a sphere's worth wide, so it
// keeps its size as the camera turns, and its centre moves in whole texels of the map, so shadow
// edges stay put instead of crawling while the camera follows the runner.

#include "engine/math/Types.h"

namespace engine {

struct ShadowView {
    Mat4 viewProjection{1};  // world to the map's clip space
    float texelSize = 0;     // world units per texel across the map
};

// How far towards the sun, past the view's sphere, casters still count: tall props and the
// figures standing between the sun and the ground.
inline constexpr float kShadowCasterReach = 40;
// Texels across the square map.
inline constexpr int kShadowMapSize = 1024;

// The box for a camera at eye (forward, right, up as its axes, vertical field of view and
// aspect; orthographic when orthoHalfHeight > 0) seeing shadows from near to distance, for a
// light travelling along sunDirection and a square map of mapSize texels.
ShadowView FitShadowView(const Vec3& eye, const Vec3& forward, const Vec3& right, const Vec3& up,
                         float verticalFovDegrees, float aspect, float orthoHalfHeight, float nearPlane,
                         float distance, const Vec3& sunDirection, int mapSize);

}  // namespace engine
