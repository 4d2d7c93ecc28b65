#pragma once
// Draws a skinned mesh from a file, bent by the scene objects that are its joints. It sits on a
// character's root object; each joint of the mesh's skin is bound to the nearest object below
// that carries the joint's name, so whatever already moves those objects (animator clips, the
// ragdoll) moves the skin, and none of it needs to know about meshes.
//
//   {"type": "SkinnedMeshRenderer", "mesh": "Meshes/Runner.glb#Body"}
//
// Materials work as on any mesh renderer: slot 0 tints the mesh's own colours.

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class SkinnedMeshRenderer : public MeshRenderer {
public:
    // Without a mesh from a file there is nothing to draw (no shape stands in).
    SkinnedMeshRenderer() { mesh = PrimitiveMesh::None; }

    // For each joint of the skin, its world matrix times its inverse bind matrix: what takes a
    // vertex from the mesh's bind pose to the world. Binds the joints first when the mesh is
    // new; a joint with no object of its name (or whose object is gone) follows this object.
    const std::vector<Mat4>& JointPalette();
    // Joint names with no object to bind, as found by the last binding.
    const std::vector<std::string>& MissingJoints() const { return missing_; }

private:
    void BindJoints();

    const Mesh* boundMesh_ = nullptr;
    std::vector<Ref<GameObject>> joints_;
    std::vector<std::string> missing_;
    std::vector<Mat4> palette_;
};

}  // namespace engine
