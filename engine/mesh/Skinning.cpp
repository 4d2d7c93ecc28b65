/*
 * Poses a primitive's vertices on the CPU by blending each one's joint matrices.
 */
#include "engine/mesh/Skinning.h"

namespace engine {

void SkinPrimitive(const MeshPrimitive& p, std::span<const Mat4> palette, std::vector<SkinnedVertex>& out) {
    const std::size_t n = p.positions.size();
    out.resize(n);
    // Without a palette the vertices stay in the mesh's own space.
    if (palette.empty()) {
        for (std::size_t i = 0; i < n; ++i) out[i] = {p.positions[i], p.normals[i]};
        return;
    }
    const bool weighted = p.weights.size() == n && p.joints.size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        Mat4 m;
        if (weighted) {
            const auto& j = p.joints[i];
            const Vec4& w = p.weights[i];
            // Sets m whole, so joint 0 must be a valid index even at weight 0; the others are
            // looked up only above 0.
            m = palette[j[0]] * w.x;
            if (w.y > 0) m += palette[j[1]] * w.y;
            if (w.z > 0) m += palette[j[2]] * w.z;
            if (w.w > 0) m += palette[j[3]] * w.w;
        } else {
            m = palette[0];
        }
        out[i].position = Vec3(m * Vec4(p.positions[i], 1));
        // Joints rarely scale unevenly, so the blended matrix itself turns normals closely
        // enough; they are made unit length again.
        const Vec3 normal = glm::mat3(m) * p.normals[i];
        const float len = glm::length(normal);
        // A normal flattened to zero length becomes straight up, which avoids dividing by zero.
        out[i].normal = len > 0 ? normal / len : Vec3(0, 1, 0);
    }
}

}  // namespace engine
