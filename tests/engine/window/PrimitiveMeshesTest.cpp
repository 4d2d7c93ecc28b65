/*
 * Builds each primitive mesh at both detail levels and checks its geometry: unit normals, exact
 * bounds, outward winding and, for closed shapes, the volume. The table at the end supplies one
 * ShapeCase per shape, and the parameterized test runs once for each. A separate test covers which
 * way the flat shapes face and the empty mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/window/PrimitiveMeshes.h"

namespace engine {
namespace {

struct ShapeCase {
    PrimitiveMesh shape;
    const char* name;
    Vec3 min, max;
    float volume;  // closed shapes; 0 for open ones
};

// gtest finds this by argument type and prints the shape's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, FacesPointOutAndFitTheirBounds) {
    const ShapeCase& c = GetParam();
    // Level 0 is the finer tessellation and 1 the plainer; both have to reach the same bounds.
    for (int detail : {0, 1}) {
        SCOPED_TRACE("detail " + std::to_string(detail));
        const MeshData m = BuildPrimitiveMesh(c.shape, detail);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex sets both corners.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(lo[i], c.min[i], 1e-4f) << c.name << " axis " << i;
            EXPECT_NEAR(hi[i], c.max[i], 1e-4f) << c.name << " axis " << i;
        }
        // Signed volume by the divergence theorem: positive only if every face winds outwards.
        double volume = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            ASSERT_LT(m.indices[t + 2], m.vertices.size());
            const MeshVertex& a = m.vertices[m.indices[t]];
            const MeshVertex& b = m.vertices[m.indices[t + 1]];
            const MeshVertex& cc = m.vertices[m.indices[t + 2]];
            const Vec3 face = glm::cross(b.position - a.position, cc.position - a.position);
            // The face normal from the winding has to agree with the vertex normals. A triangle of
            // zero area gives 0 and fails too.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + cc.normal), 0) << c.name << " triangle " << t / 3;
            // Adds the signed volume of the tetrahedron between the origin and this triangle; for
            // a closed mesh the parts outside the shape cancel out.
            volume += glm::dot(a.position, glm::cross(b.position, cc.position)) / 6.0;
        }
        // The plainer tessellation loses more of a round shape's volume.
        if (c.volume > 0) {
            // Flat facets cut into a round shape, so the tolerance is 10 percent at level 0 and 30
            // at level 1. Open shapes carry a volume of 0 and skip this.
            EXPECT_NEAR(volume, c.volume, c.volume * (detail ? 0.3 : 0.1)) << c.name;
        }
    }
}

constexpr float kPi = 3.14159265f;
// The volumes follow from a radius of 0.5. The sphere has about 0.52; the capsule is a cylinder of
// length 1 plus that sphere, about 0.79 + 0.52 = 1.31; the cylinder is 2 high, about 1.57. The
// closing lambda names the tests, so the names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(
        ShapeCase{PrimitiveMesh::Box, "box", Vec3(-0.5f), Vec3(0.5f), 1},
        ShapeCase{PrimitiveMesh::Sphere, "sphere", Vec3(-0.5f), Vec3(0.5f), 4 / 3.0f * kPi * 0.125f},
        ShapeCase{PrimitiveMesh::Capsule,
                  "capsule",
                  {-0.5f, -1, -0.5f},
                  {0.5f, 1, 0.5f},
                  kPi * 0.25f + 4 / 3.0f * kPi * 0.125f},
        ShapeCase{PrimitiveMesh::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.5f},
        ShapeCase{PrimitiveMesh::Plane, "plane", {-5, 0, -5}, {5, 0, 5}, 0},
        ShapeCase{PrimitiveMesh::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMesh, OpenShapesFaceTheirWayAndNoneIsEmpty) {
    // Uses the default detail level. The first vertex is enough to show which side faces out.
    EXPECT_EQ(BuildPrimitiveMesh(PrimitiveMesh::Plane).vertices.front().normal, Vec3(0, 1, 0));
    // A quad faces a camera that looks along +z.
    EXPECT_EQ(BuildPrimitiveMesh(PrimitiveMesh::Quad).vertices.front().normal, Vec3(0, 0, -1));
    // None is a valid argument and gives a mesh without triangles.
    EXPECT_TRUE(BuildPrimitiveMesh(PrimitiveMesh::None).indices.empty());
}

}  // namespace
}  // namespace engine
