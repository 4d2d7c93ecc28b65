/*
 * Gives a camera its matrices, its conversions between world, viewport and screen points, and its
 * picking rays. Viewport space is the hub: the screen conversions only add the rect's pixel offset
 * and size, and rays are built from points unprojected through the viewport. Nothing is cached, so
 * each call reads the current transform, fields and screen size. The list of live cameras belongs
 * to CameraSystem, which Enabled and Disabled keep up to date and the static lookups read.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraSystem.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_RECORD(ViewportRect) {
    t.Field("x", &ViewportRect::x);
    t.Field("y", &ViewportRect::y);
    t.Field("width", &ViewportRect::width);
    t.Field("height", &ViewportRect::height);
}

ZUVO_COMPONENT(Camera, Component) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
    t.Field("rect", &Camera::rect);
    t.Field("cullingMask", &Camera::cullingMask);
}

// Being enabled again puts the camera at the end of the system's list, which changes its place in
// Main and among equal depths in AllByDepth.
void Camera::Enabled() {
    CameraSystem::Of(world()).Add(*this);
}

void Camera::Disabled() {
    // No system is made while the world is shutting down.
    if (auto* s = world().FindSystem<CameraSystem>()) s->Remove(*this);
}

// Depth plays no part here: the first tagged camera in activation order wins. FindSystem is used
// so that a mere query does not install a camera system.
Camera* Camera::Main(World& world) {
    auto* system = world.FindSystem<CameraSystem>();
    if (!system) return nullptr;
    const auto cameras = system->Cameras();
    for (Camera* c : cameras)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::AllByDepth(World& world) {
    auto* system = world.FindSystem<CameraSystem>();
    if (!system) return {};
    auto cameras = system->Cameras();
    // The sort must be stable to keep activation order among equal depths: A, B, C with depths 1,
    // 0, 1 come out as B, A, C.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// The floor of one pixel keeps Aspect and ScreenToViewportPoint from dividing by zero when the
// screen or the rect has no size.
float Camera::PixelWidth() const {
    return std::max(1.0f, rect.width * static_cast<float>(world().ScreenWidth()));
}
float Camera::PixelHeight() const {
    return std::max(1.0f, rect.height * static_cast<float>(world().ScreenHeight()));
}
float Camera::Aspect() const {
    return PixelWidth() / PixelHeight();
}

Mat4 Camera::ViewMatrix() const {
    // Scale of the camera object does not stretch the view.
    const Mat4 pose =
        glm::translate(Mat4(1), transform().Position()) * glm::mat4_cast(transform().Rotation());
    return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        // A size of 5 with an aspect of 2 gives h = 5 and w = 10, a view 20 units wide and 10
        // high.
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    // The left-handed form matches a camera looking along +z. The angle is vertical, so a wider
    // rect shows more at the sides and the height stays the same.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    // The returned z is the distance in camera space, not projected depth, because
    // ViewportToWorldPoint needs it to get back. Behind a perspective camera w is negative and x
    // and y come out mirrored, so callers should check that z is positive.
    const Vec4 view = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * view;
    // A point in the eye's own plane has no projection; keep it finite.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1, z = viewport.z;
    float halfHeight = orthographicSize;
    // The view's half height grows with distance: at 90 degrees and z = 10 it is 10, so viewport y
    // = 0.75 gives ny = 0.5 and a local y of 5. At z = 0 every perspective point falls on the eye
    // itself.
    if (!orthographic) halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * z;
    const Vec3 local(nx * halfHeight * Aspect(), ny * halfHeight, z);
    return transform().Position() + transform().Rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    // For a rect with x = 0.5 and width = 0.5 on an 800 pixel screen, x0 and the width are both
    // 400, so screen x = 600 becomes 0.5.
    const float x0 = rect.x * static_cast<float>(world().ScreenWidth());
    const float y0 = rect.y * static_cast<float>(world().ScreenHeight());
    return {(screen.x - x0) / PixelWidth(), (screen.y - y0) / PixelHeight(), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    const float x0 = rect.x * static_cast<float>(world().ScreenWidth());
    const float y0 = rect.y * static_cast<float>(world().ScreenHeight());
    return {x0 + viewport.x * PixelWidth(), y0 + viewport.y * PixelHeight(), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    Ray ray;
    ray.origin = ViewportToWorldPoint(Vec3(viewport, nearClipPlane));
    if (orthographic) {
        ray.direction = transform().Forward();
    } else {
        // The second point lies one unit deeper on the same line through the eye. The difference
        // always has a depth of 1, so normalize never gets a zero vector, even with a near plane
        // at 0.
        const Vec3 far = ViewportToWorldPoint(Vec3(viewport, nearClipPlane + 1));
        ray.direction = glm::normalize(far - ray.origin);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    // The z given here is dropped; ViewportPointToRay puts the origin on the near plane.
    const Vec3 v = ScreenToViewportPoint(Vec3(screen, 0));
    return ViewportPointToRay(Vec2(v.x, v.y));
}

}  // namespace engine
