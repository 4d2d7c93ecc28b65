/*
 * Ties each joint of a file's skin to a scene object and builds the matrices that bend the mesh.
 * JointPalette calls BindJoints when the mesh or its joint count changes and otherwise reuses the
 * bindings, so objects added or renamed later aren't picked up until then.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cstdio>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace engine {

ZUVO_COMPONENT(SkinnedMeshRenderer, MeshRenderer) {}

void SkinnedMeshRenderer::BindJoints() {
    boundMesh_ = meshFile.get();
    joints_.clear();
    missing_.clear();
    if (!meshFile) return;
    for (const std::string& name : meshFile->jointNames) {
        Transform* joint = transform().FindByName(name);
        if (!joint && gameObject().Name() == name) joint = &transform();
        // Missing joints get an empty entry too, which keeps the index in step with jointNames and
        // inverseBindMatrices.
        joints_.emplace_back(joint ? &joint->gameObject() : nullptr);
        if (!joint) missing_.push_back(name);
    }
    if (!missing_.empty())
        std::fprintf(stderr, "%s: %zu joint(s) of %s have no object of their name below it, first \"%s\"\n",
                     gameObject().Name().c_str(), missing_.size(), meshFile->path.c_str(),
                     missing_.front().c_str());
}

const std::vector<Mat4>& SkinnedMeshRenderer::JointPalette() {
    if (boundMesh_ != meshFile.get() || joints_.size() != (meshFile ? meshFile->jointNames.size() : 0))
        BindJoints();
    palette_.resize(joints_.size());
    const Mat4 own = transform().LocalToWorld();
    for (size_t i = 0; i < joints_.size(); ++i) {
        GameObject* joint = joints_[i].Get();
        // Applied from right to left: into the joint's own space, then to the world. Without a
        // mesh joints_ is empty, so meshFile isn't dereferenced here.
        palette_[i] = (joint ? joint->transform().LocalToWorld() : own) * meshFile->inverseBindMatrices[i];
    }
    return palette_;
}

}  // namespace engine
