#pragma once
// Per-world bookkeeping of cameras: the live cameras, virtual cameras and brains, and the
// after-late-frame pass that moves virtual cameras and lets each brain drive its camera.
// It installs itself in a world the first time a camera component there becomes live.

#include <cstdint>
#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;
class CameraBrain;
class VirtualCamera;

class CameraSystem final : public WorldSystem {
public:
    // The world's camera system, added on first use.
    static CameraSystem& Of(World& world);

    // Live components, in the order they became live.
    std::vector<Camera*> Cameras() const;
    std::vector<VirtualCamera*> VirtualCameras() const;

    void AfterLateFrame(World& world) override;

    // Called by the components as they become live and stop being live.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Returns the activation sequence number the virtual camera gets.
    std::uint64_t Add(VirtualCamera& vcam);
    void Remove(VirtualCamera& vcam);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

private:
    template <class T>
    static std::vector<T*> Live(const std::vector<Ref<T>>& list);

    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<VirtualCamera>> vcams_;
    std::vector<Ref<CameraBrain>> brains_;
    std::uint64_t activations_ = 0;
};

}  // namespace engine
