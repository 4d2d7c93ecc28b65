/*
 * Tests the geometric overlap and ray functions directly, with no world or simulation. Three
 * helpers turn a shape description, a position and a rotation into a placed shape, and two tables
 * feed these to the functions under test. Many entries come in pairs that sit just either side of
 * the contact distance, so a small error in the geometry flips a result. Case names are printed on
 * failure to show which entry went wrong.
 */
#include <gtest/gtest.h>

#include "engine/physics/ShapeTests.h"

namespace {

using engine::ColliderShape;
using engine::EulerDegrees;
using engine::Vec3;
using engine::physics_detail::Overlap;
using engine::physics_detail::Place;
using engine::physics_detail::PlacedShape;
using engine::physics_detail::RayHit;

PlacedShape Box(const Vec3& at, const Vec3& size, const Vec3& degrees = Vec3(0)) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    // The angles are in degrees and become a rotation matrix, the form Place takes.
    return Place(s, at, glm::mat3_cast(EulerDegrees(degrees)));
}
PlacedShape Ball(const Vec3& at, float radius) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    // A sphere looks the same however it is turned, so the identity is enough.
    return Place(s, at, glm::mat3(1));
}
// The direction picks the long axis, 0 for x, 1 for y and 2 for z, before the rotation applies.
// The height includes both caps: radius 0.5 and height 4 leave an inner segment of 3 and tips at 2
// from the centre.
PlacedShape Capsule(const Vec3& at, float radius, float height, int direction,
                    const Vec3& degrees = Vec3(0)) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return Place(s, at, glm::mat3_cast(EulerDegrees(degrees)));
}

TEST(ShapeTests, OverlapAcrossEveryPairOfKinds) {
    const Vec3 unit(1);
    struct Case {
        const char* name;
        PlacedShape a, b;
        bool overlap;
    };
    // Exact touching counts as overlap. The turned box reaches 0.5 + 0.707 = 1.207, between 1.2
    // and 1.22. From the box corner at (0.5, 0.5) to (0.8, 0.8) is 0.424, so a radius of 0.4
    // misses and 0.45 touches. Crossed capsules meet below 0.2 + 0.2 = 0.4, and a capsule lying
    // over the box below 0.5 + 0.2 = 0.7. The capsule through the box has both ends far outside,
    // so checking its ends alone would miss it.
    const Case cases[] = {
        {"boxes touching faces", Box({0, 0, 0}, unit), Box({1, 0, 0}, unit), true},
        {"boxes apart", Box({0, 0, 0}, unit), Box({1.01f, 0, 0}, unit), false},
        // A 45 degree turn puts a corner 0.707 out.
        {"turned box corner reaches", Box({0, 0, 0}, unit), Box({1.2f, 0, 0}, unit, {0, 45, 0}), true},
        {"turned box corner short", Box({0, 0, 0}, unit), Box({1.22f, 0, 0}, unit, {0, 45, 0}), false},
        // Edge against edge: no face axis separates these, only a cross product of edges.
        {"crossed edges apart", Box({0, 0, 0}, unit, {0, 60, 15}),
         Box({-1.17f, 1.09f, -0.17f}, unit, {45, 15, 60}), false},
        {"crossed edges meet", Box({0, 0, 0}, unit, {0, 60, 15}),
         Box({-0.994f, 0.926f, -0.145f}, unit, {45, 15, 60}), true},
        {"ball off a box corner", Box({0, 0, 0}, unit), Ball({0.8f, 0.8f, 0}, 0.4f), false},
        {"ball on a box corner", Box({0, 0, 0}, unit), Ball({0.8f, 0.8f, 0}, 0.45f), true},
        {"ball inside a box", Box({0, 0, 0}, Vec3(10)), Ball({1, 2, 3}, 0.1f), true},
        {"balls", Ball({0, 0, 0}, 1), Ball({0, 1.9f, 0}, 1), true},
        {"balls apart", Ball({0, 0, 0}, 1), Ball({0, 2.1f, 0}, 1), false},
        {"ball beside a capsule", Capsule({0, 0, 0}, 0.5f, 4, 1), Ball({1.2f, 1.4f, 0}, 0.6f), false},
        {"ball at a capsule cap", Capsule({0, 0, 0}, 0.5f, 4, 1), Ball({0, 2.05f, 0}, 0.1f), true},
        {"ball over a capsule cap", Capsule({0, 0, 0}, 0.5f, 4, 1), Ball({0, 2.15f, 0}, 0.1f), false},
        {"capsules crossed", Capsule({0, 0, 0}, 0.2f, 4, 0), Capsule({0, 0.35f, 0}, 0.2f, 4, 2), true},
        {"capsules crossed apart", Capsule({0, 0, 0}, 0.2f, 4, 0), Capsule({0, 0.45f, 0}, 0.2f, 4, 2), false},
        {"capsule through a box", Box({0, 0, 0}, unit), Capsule({0, 0, 0}, 0.1f, 10, 0, {0, 0, 30}), true},
        {"capsule above a box", Box({0, 0, 0}, unit), Capsule({0, 0.75f, 0}, 0.2f, 3, 0), false},
        {"capsule resting on a box", Box({0, 0, 0}, unit), Capsule({0, 0.65f, 0}, 0.2f, 3, 0), true},
        // Near the box's edge the closest point lies inside the segment, not at an end.
        {"capsule past a box edge", Box({0, 0, 0}, unit), Capsule({0.8f, 0.8f, 0}, 0.4f, 3, 2), false},
        {"capsule along a box edge", Box({0, 0, 0}, unit), Capsule({0.8f, 0.8f, 0}, 0.45f, 3, 2), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
        // The answer must not depend on argument order, including when the two kinds differ.
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(ShapeTests, RaysReportEntryDistanceAndNormal) {
    struct Case {
        const char* name;
        PlacedShape shape;
        Vec3 origin, direction;
        bool hit;
        float distance;
        Vec3 normal;
    };
    // Distances run to the near surface: 5 - 1 = 4 for the box, 3 - 1 = 2 for the ball, 3 - 0.5 =
    // 2.5 for the capsule's side and 5 - 2 = 3 for its cap. The turned box has its front edge at 5
    // - 1.4142 = 3.5858, and passing 0.3 beside it on a 45 degree face adds 0.3. A ray that starts
    // inside a shape reports no hit.
    const Case cases[] = {
        {"box face", Box({0, 0, 5}, {2, 2, 2}), {0, 0, 0}, {0, 0, 1}, true, 4, {0, 0, -1}},
        // Just beside the front edge: enters by the face turned towards -x, +z.
        {"turned box",
         Box({5, 0, 0}, {2, 2, 2}, {0, 45, 0}),
         {0, 0, 0.3f},
         {1, 0, 0},
         true,
         3.8857864f,
         {-0.7071f, 0, 0.7071f}},
        {"from inside a box", Box({0, 0, 0}, {2, 2, 2}), {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"box behind", Box({0, 0, -5}, {2, 2, 2}), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        {"box out of reach", Box({0, 0, 5}, {2, 2, 2}), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        {"ball", Ball({0, 3, 0}, 1), {0, 0, 0}, {0, 1, 0}, true, 2, {0, -1, 0}},
        {"capsule side", Capsule({3, 0, 0}, 0.5f, 4, 1), {0, 1, 0}, {1, 0, 0}, true, 2.5f, {-1, 0, 0}},
        {"capsule cap", Capsule({0, 5, 0}, 0.5f, 4, 1), {0, 0, 0}, {0, 1, 0}, true, 3, {0, -1, 0}},
        {"from inside a capsule", Capsule({0, 0, 0}, 0.5f, 4, 1), {0, 1, 0}, {1, 0, 0}, false, 0, {}},
    };
    for (const Case& c : cases) {
        float distance = -1;
        Vec3 normal(0);
        // This case has the same geometry as the first, with the face at 4, so only the shorter
        // reach makes it a miss. The reach is chosen by name: renaming the case without changing
        // this string would turn it into a hit.
        const float reach = std::string(c.name) == "box out of reach" ? 3.5f : 100.0f;
        ASSERT_EQ(RayHit(c.shape, c.origin, c.direction, reach, distance, normal), c.hit) << c.name;
        // Distance and normal are compared only for hits; in the other rows those columns are just
        // placeholders.
        if (!c.hit) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(normal - c.normal), 0, 1e-3f) << c.name;
    }
}

}  // namespace
