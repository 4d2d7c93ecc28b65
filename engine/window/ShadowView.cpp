#include "engine/window/ShadowView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowView FitShadowView(const Vec3& eye, const Vec3& forward, const Vec3& right, const Vec3& up,
                         float verticalFovDegrees, float aspect, float orthoHalfHeight, float nearPlane,
                         float distance, const Vec3& sunDirection, int mapSize) {
    // The slice of the view between the near plane and the shadow distance, by its corners.
    const float tanHalf = std::tan(glm::radians(verticalFovDegrees) * 0.5f);
    Vec3 corners[8];
    int n = 0;
    for (const float z : {nearPlane, std::max(distance, nearPlane + 0.01f)}) {
        const float h = orthoHalfHeight > 0 ? orthoHalfHeight : tanHalf * z, w = h * aspect;
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f}) corners[n++] = eye + forward * z + right * (sx * w) + up * (sy * h);
    }
    Vec3 centre(0);
    for (const Vec3& c : corners) centre += c / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::max(radius, 0.01f);

    const Vec3 light = glm::normalize(sunDirection);
    // Any up that is not along the light will do; the map is square and the box a sphere's.
    const Vec3 helper = std::abs(light.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Mat4 view = glm::lookAtLH(Vec3(0), light, helper);
    const float texel = 2 * radius / static_cast<float>(std::max(mapSize, 1));
    Vec3 inLight = Vec3(view * Vec4(centre, 1));
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    const Mat4 projection = glm::orthoLH_NO(inLight.x - radius, inLight.x + radius, inLight.y - radius,
                                            inLight.y + radius, inLight.z - radius - kShadowCasterReach,
                                            inLight.z + radius);
    return {projection * view, texel};
}

}  // namespace engine
