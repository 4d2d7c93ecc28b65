/*
 * Generates the vertices and indices of the built-in shapes. BuildPrimitiveMesh picks a
 * tessellation and a shape function; those lay out vertices with their normals and leave the
 * triangles to AddTriangle. Since AddTriangle takes the winding from the normals, the shape
 * functions need not care about corner direction, but their normals must point outward. Vertices
 * are shared only where the normal is the same, so hard edges have separate copies on each side.
 */
#include "engine/window/PrimitiveMeshes.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Few sides on purpose: the look is low-poly, and a software rasteriser thanks us. Rings stay
// even, so a capsule splits at the equator.
struct Tessellation {
    // Steps around the y axis, then bands from pole to pole; a cylinder uses only the sides.
    int sides;
    int rings;
};
constexpr Tessellation kDetail[2] = {{12, 8}, {8, 4}};

// Indices are 16 bits wide, so a mesh must stay within 65536 vertices. The largest here, the full
// capsule, has 10 rows of 13, which is 130.
std::uint16_t AddVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.vertices.push_back({p, glm::normalize(n)});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// Adds a triangle facing the way its vertex normals point; a sliver with no area is left out.
void AddTriangle(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    // Quads at a sphere's poles have two corners in one place, so one of their triangles is flat.
    // Rounding sets the bottom pole's points slightly apart, hence a small limit on the squared
    // length rather than zero.
    if (glm::dot(face, face) < 1e-12f) return;
    const Vec3 outward = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // Swapping two corners reverses the cross product, which turns the face to the side of its
    // normals.
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow the outline, in either direction, because the quad is split along a to
// c.
void AddQuad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// u and v are half edges, so the quad measures twice their length each way.
void AddFlatQuad(MeshData& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    const auto a = AddVertex(m, centre - u - v, normal);
    const auto b = AddVertex(m, centre + u - v, normal);
    const auto c = AddVertex(m, centre + u + v, normal);
    const auto d = AddVertex(m, centre - u + v, normal);
    AddQuad(m, a, b, c, d);
}

MeshData Box() {
    MeshData m;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (float sign : {1.0f, -1.0f}) {
            // For i = 1 and sign -1 this is the bottom face: centre (0, -0.5, 0), with half edges
            // along z and x.
            const Vec3 n = axes[i] * sign;
            AddFlatQuad(m, n * 0.5f, axes[(i + 1) % 3] * 0.5f, axes[(i + 2) % 3] * 0.5f, n);
        }
    return m;
}

// Rows of a lat-long sphere of radius 0.5; the upper half is lifted by lift and the lower half
// lowered by it (a capsule), with the equator row doubled so the band between gets its own faces.
MeshData RoundBody(float lift, Tessellation t) {
    const int sides = t.sides, rings = t.rings;
    MeshData m;
    std::vector<std::vector<std::uint16_t>> rows;
    for (int ring = 0; ring <= rings; ++ring) {
        // Ring 0 is the top pole and the last ring the bottom one; with 8 rings, ring 4 lies on
        // the equator.
        const float phi = kPi * static_cast<float>(ring) / rings;
        const bool equator = ring == rings / 2;
        for (int pass = 0; pass < (equator && lift > 0 ? 2 : 1); ++pass) {
            // With lift 0.5 the two equator rows sit at y = 0.5 and y = -0.5 and the poles at 1
            // and -1, which makes the capsule 2 tall. A sphere has lift 0 and a single equator
            // row.
            const float offset = (ring < rings / 2 || (equator && pass == 0)) ? lift : -lift;
            std::vector<std::uint16_t> row;
            // The last column repeats the position of the first, so side s can always join s + 1
            // without wrapping round.
            for (int side = 0; side <= sides; ++side) {
                const float theta = 2 * kPi * static_cast<float>(side) / sides;
                const Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
                row.push_back(AddVertex(m, n * 0.5f + Vec3(0, offset, 0), n));
            }
            rows.push_back(std::move(row));
        }
    }
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < sides; ++s)
            AddQuad(m, rows[r][s], rows[r][s + 1], rows[r + 1][s + 1], rows[r + 1][s]);
    return m;
}

MeshData Cylinder(Tessellation t) {
    const int sides = t.sides;
    MeshData m;
    std::vector<std::uint16_t> top, bottom;
    for (int side = 0; side <= sides; ++side) {
        const float theta = 2 * kPi * static_cast<float>(side) / sides;
        const Vec3 n(std::cos(theta), 0, std::sin(theta));
        top.push_back(AddVertex(m, n * 0.5f + Vec3(0, 1, 0), n));
        bottom.push_back(AddVertex(m, n * 0.5f - Vec3(0, 1, 0), n));
    }
    for (int s = 0; s < sides; ++s) AddQuad(m, top[s], top[s + 1], bottom[s + 1], bottom[s]);
    for (float y : {1.0f, -1.0f}) {
        const Vec3 n(0, y, 0);
        // The caps need vertices of their own: the rim points are where the side's are, but their
        // normals point along y.
        const auto centre = AddVertex(m, Vec3(0, y, 0), n);
        std::vector<std::uint16_t> rim;
        for (int side = 0; side <= sides; ++side) {
            const float theta = 2 * kPi * static_cast<float>(side) / sides;
            rim.push_back(AddVertex(m, Vec3(std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f), n));
        }
        for (int s = 0; s < sides; ++s) AddTriangle(m, centre, rim[s], rim[s + 1]);
    }
    return m;
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh shape, int detail) {
    // A detail of 0 or less is the full shape, and anything above uses the coarser one. Box, plane
    // and quad look the same at both.
    const Tessellation t = kDetail[detail <= 0 ? 0 : 1];
    switch (shape) {
        case PrimitiveMesh::None:
            return {};
        case PrimitiveMesh::Box:
            return Box();
        case PrimitiveMesh::Sphere:
            return RoundBody(0, t);
        case PrimitiveMesh::Capsule:
            return RoundBody(0.5f, t);
        case PrimitiveMesh::Cylinder:
            return Cylinder(t);
        case PrimitiveMesh::Plane: {
            MeshData m;
            AddFlatQuad(m, Vec3(0), Vec3(5, 0, 0), Vec3(0, 0, 5), Vec3(0, 1, 0));
            return m;
        }
        case PrimitiveMesh::Quad: {
            MeshData m;
            AddFlatQuad(m, Vec3(0), Vec3(0.5f, 0, 0), Vec3(0, 0.5f, 0), Vec3(0, 0, -1));
            return m;
        }
    }
    return {};
}

}  // namespace engine
