#pragma once
// Draws a mesh (a built-in shape, or a mesh from a file: "mesh": "Meshes/Crate.glb#Crate") with
// one material per slot; a file's mesh keeps its own colours and textures, tinted by slot 0. Slots hold
// shared materials (assets, or inlineMaterials written into the object itself). Asking for material() gives
// this renderer its own copy of the slot's material on first access, so changing it leaves every other user
// of the shared one alone; sharedMaterial() is whatever the slot holds.

#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

enum class PrimitiveMesh { None, Box, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    // Read from the same "mesh" field when it names a file; drawn instead of the shape.
    std::shared_ptr<const Mesh> meshFile;
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    // Material values written into the object; they fill the slots sharedMaterials leaves empty.
    std::vector<Material> inlineMaterials;
    bool castShadows = true;
    bool receiveShadows = true;
    bool skinned = false;  // deformed by a skeleton

    int MaterialCount() const;
    // Slot 0.
    std::shared_ptr<Material> sharedMaterial() { return SharedMaterial(0); }
    std::shared_ptr<Material> material() { return InstanceMaterial(0); }
    void SetSharedMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(0, std::move(m)); }

    std::shared_ptr<Material> SharedMaterial(int slot);
    // This renderer's own copy of the slot's material (made on first access); null for an
    // empty slot.
    std::shared_ptr<Material> InstanceMaterial(int slot);
    void SetSharedMaterial(int slot, std::shared_ptr<Material> m);
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    bool HasInstanceMaterial(int slot) const;

private:
    void FillSlots();

    // The copies this renderer made, by slot; a slot whose shared material was replaced since no
    // longer counts as instanced.
    std::vector<std::shared_ptr<Material>> instances_;
};

}  // namespace engine
