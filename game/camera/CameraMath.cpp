#include "game/camera/CameraMath.h"

#include <cmath>

namespace game {

namespace {
constexpr float kTiny = 1e-6f;
}

engine::Vec3 SlerpVector(const engine::Vec3& a, const engine::Vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < kTiny || lb < kTiny) return a + (b - a) * t;
    const engine::Vec3 da = a / la, db = b / lb;
    engine::Vec3 axis = glm::cross(da, db);
    // atan2 keeps small angles exact; acos of a dot near 1 has steps of about 3e-4 rad in
    // float, which left the camera wobbling around a still target.
    const float angle = std::atan2(glm::length(axis), glm::dot(da, db));
    const float length = la + (lb - la) * t;
    if (angle < kTiny) return da * length;
    if (glm::length(axis) < kTiny) {
        // Opposite directions: every perpendicular axis is as short; take one that exists.
        axis = glm::cross(da, std::abs(da.x) < 0.9f ? engine::Vec3(1, 0, 0) : engine::Vec3(0, 1, 0));
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * da * length;
}

engine::Quat NlerpRotation(const engine::Quat& a, const engine::Quat& b, float t) {
    const engine::Quat target = glm::dot(a, b) < 0 ? -b : b;
    const engine::Quat q = a * (1 - t) + target * t;
    const float len = glm::length(q);
    return len < kTiny ? b : q / len;
}

}  // namespace game
