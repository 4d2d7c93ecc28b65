#pragma once
// A view into the world. The camera looks along its transform's Forward() (+z), with +x to the
// right and +y up. Screen points are in pixels of the world's screen, origin bottom-left, y up;
// viewport points are 0..1 across the camera's own rect. The z of a screen or viewport point is
// the distance in front of the camera, along Forward().

#include <vector>

#include "engine/camera/Ray.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

// The part of the screen a camera draws into, as fractions of the screen (0..1).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    float depth = 0;  // cameras draw in increasing depth
    ViewportRect rect;
    int cullingMask = -1;  // layers it draws, one bit per layer

    // The main camera: an active, enabled camera on an object tagged "MainCamera", else the first
    // active one. Null when the world has none.
    static Camera* Main(World& world);
    // Every active, enabled camera, in drawing order (depth, then activation order).
    static std::vector<Camera*> AllByDepth(World& world);

    // Size of the camera's rect in pixels, and width over height.
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;

    Mat4 ViewMatrix() const;        // world -> camera space (+z ahead)
    Mat4 ProjectionMatrix() const;  // camera space -> clip space (NDC -1..1 on every axis)

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point: away from the eye in perspective, along Forward()
    // when orthographic.
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    void Enabled() override;
    void Disabled() override;
};

}  // namespace engine
