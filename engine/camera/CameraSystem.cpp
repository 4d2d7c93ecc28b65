/*
 * Keeps a world's live cameras, virtual cameras and brains, and runs their frame pass. Components
 * add themselves when enabled and remove themselves when disabled. The lists hold Refs, and Live
 * filters them into plain pointers whenever they are read.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

namespace {
template <class T>
void Erase(std::vector<Ref<T>>& list, T& item) {
    // Empty refs are swept out along with the item, so each add or remove also tidies the list.
    std::erase_if(list, [&](const Ref<T>& r) { return r.Get() == &item || !r; });
}
}  // namespace

CameraSystem& CameraSystem::Of(World& world) {
    return world.SystemOf<CameraSystem>();
}

template <class T>
std::vector<T*> CameraSystem::Live(const std::vector<Ref<T>>& list) {
    // The result is a separate vector, so a component joining or leaving during a pass does not
    // disturb the loop over it.
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& r : list)
        if (T* t = r.Get(); t && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

std::vector<Camera*> CameraSystem::Cameras() const {
    return Live(cameras_);
}
std::vector<VirtualCamera*> CameraSystem::VirtualCameras() const {
    return Live(vcams_);
}

void CameraSystem::Add(Camera& camera) {
    // Erasing first keeps the camera from being listed twice and moves it to the end, so the list
    // stays in activation order.
    Erase(cameras_, camera);
    cameras_.emplace_back(&camera);
}
void CameraSystem::Remove(Camera& camera) {
    Erase(cameras_, camera);
}

std::uint64_t CameraSystem::Add(VirtualCamera& vcam) {
    Erase(vcams_, vcam);
    vcams_.emplace_back(&vcam);
    // Numbers start at 1 and are not given back on removal, so a later activation always has the
    // higher one.
    return ++activations_;
}
void CameraSystem::Remove(VirtualCamera& vcam) {
    Erase(vcams_, vcam);
}

void CameraSystem::Add(CameraBrain& brain) {
    Erase(brains_, brain);
    brains_.emplace_back(&brain);
}
void CameraSystem::Remove(CameraBrain& brain) {
    Erase(brains_, brain);
}

void CameraSystem::AfterLateFrame(World&) {
    // Virtual cameras settle first so every brain blends between this frame's poses.
    for (VirtualCamera* v : VirtualCameras()) v->UpdatePose();
    for (CameraBrain* b : Live(brains_)) b->UpdateCamera();
}

}  // namespace engine
