/*
 * Checks transform arithmetic and hierarchy: angles, world poses, point mapping, reparenting,
 * cached poses and lookup by path. The tests build small parent chains in a World, change local
 * values and compare the resulting world values with hand-worked numbers or with a matrix product.
 * Comparisons allow a small tolerance because the values pass through float rotations and
 * matrices. No Step() is needed, since a change to a transform must show in the next read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>

#include "engine/loop/World.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    // The tolerance applies to each component separately, and a mismatch prints both vectors,
    // which a plain boolean would not.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Compares rotations rather than angles, because different angles can describe the same turn. A
// pitch of 90 degrees, for instance, leaves yaw and roll interchangeable, so the angles read back
// need not be the ones put in.
TEST(Transform, EulerRoundTripsThroughQuaternion) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {0, 180, 0}, {350, 10, 5}, {90, 0, 0}};
    for (const Vec3& e : cases) {
        const Quat q = EulerDegrees(e);
        const Quat back = EulerDegrees(ToEulerDegrees(q));
        // q and -q are the same rotation, hence the absolute value: a dot product of 1 or -1
        // between unit quaternions means equal.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    // Yaw of 90 degrees turns forward (+z) to the right (+x).
    EXPECT_TRUE(Near(EulerDegrees({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0}));
}

TEST(Transform, WorldPoseFollowsParents) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child", &parent);
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});

    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0) and
    // moved by 10 to x = 12. Scaling must come before turning, and turning before moving.
    EXPECT_TRUE(Near(child.transform().Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.transform().LossyScale(), {2, 2, 2}));
    // The point given is the child's own world position, which is the origin of its local space.
    EXPECT_TRUE(Near(child.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0}));

    child.transform().SetPosition({10, 4, 0});
    // Worked backwards: (10, 4, 0) minus the parent's position is (0, 4, 0), the yaw leaves the y
    // axis alone, and dividing by the scale of 2 gives (0, 2, 0).
    EXPECT_TRUE(Near(child.transform().LocalPosition(), {0, 2, 0}));
    EXPECT_TRUE(Near(child.transform().Forward(), {1, 0, 0}));
}

// Uneven scale above a turned child skews space, and a single position, rotation and scale cannot
// express that. Mapping a point must therefore go through the whole chain, and this test holds it
// to the world matrix.
TEST(Transform, PointsMapLikeTheWorldMatrixThroughTurnedUnevenlyScaledParents) {
    World world;
    GameObject* parent = nullptr;
    const Vec3 poses[][3] = {{{1, 2, 3}, {10, 20, 30}, {2, 1, 0.5f}},
                             {{-4, 0, 1}, {0, 75, 0}, {1, 3, 1}},
                             {{0, 5, -2}, {-35, 10, 80}, {0.25f, 1, 2}},
                             {{2, 2, 2}, {0, 0, 45}, {1, 1, 4}}};
    // Each pass hangs a new object under the previous one, so the four poses end up as one chain
    // and the last object is the deepest.
    for (const auto& pose : poses) {
        GameObject& level = world.CreateObject("Level", parent);
        level.transform().SetLocalPosition(pose[0]);
        level.transform().SetLocalEulerAngles(pose[1]);
        level.transform().SetLocalScale(pose[2]);
        parent = &level;
    }
    const Transform& deepest = parent->transform();
    for (const Vec3& p : {Vec3(0), Vec3(1, -2, 3), Vec3(-0.5f, 4, 7)}) {
        const Vec3 world = deepest.TransformPoint(p);
        // The w of 1 makes the matrix apply its translation too. The tolerance is wider than the
        // default because rounding errors grow over four levels.
        EXPECT_TRUE(Near(world, Vec3(deepest.LocalToWorld() * Vec4(p, 1)), 1e-3f));
        EXPECT_TRUE(Near(deepest.InverseTransformPoint(world), p, 1e-3f));
    }
}

TEST(Transform, ReparentKeepsWorldPoseOrLocal) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    GameObject& item = world.CreateObject("Item");
    a.transform().SetLocalPosition({5, 0, 0});
    b.transform().SetLocalPosition({0, 0, 5});
    b.transform().SetLocalEulerAngles({0, 180, 0});
    item.transform().SetLocalPosition({1, 1, 1});

    // By default the world pose is kept, so the local position has to change: under B, at (0, 0,
    // 5) and turned by 180 degrees, (1, 1, 1) becomes (-1, 1, 4).
    item.transform().SetParent(&b.transform());
    EXPECT_TRUE(Near(item.transform().Position(), {1, 1, 1}));
    EXPECT_EQ(item.Parent(), &b);
    // Item has left the list of roots, so A and B remain.
    EXPECT_EQ(world.ActiveScene().Roots().size(), 2u);

    // With false the local values are kept and the world pose moves instead: (-1, 1, 4) under A at
    // (5, 0, 0) lands at (4, 1, 4).
    item.transform().SetParent(&a.transform(), false);
    EXPECT_TRUE(
        Near(item.transform().Position(), a.transform().TransformPoint(item.transform().LocalPosition())));

    // A parent cannot become its own descendant's child.
    a.transform().SetParent(&item.transform());
    // The item is under A at this point, so the request would close a loop. It is refused and A
    // stays a root.
    EXPECT_EQ(a.Parent(), nullptr);
}

// The world pose is cached; every change above a transform that was already read must show.
Mat4 ChainMatrix(const Transform& t) {
    // Multiplies the local matrices from the root down, parent on the left, on every call. This
    // gives the cached world pose something independent to be compared with.
    return t.Parent() ? ChainMatrix(*t.Parent()) * t.LocalMatrix() : t.LocalMatrix();
}

TEST(Transform, CachedWorldPoseFollowsEveryChangeAbove) {
    struct Change {
        // Shown by SCOPED_TRACE, so a failure in the shared checks names the change that caused
        // it.
        const char* what;
        std::function<void(GameObject& root, GameObject& middle, GameObject& other)> apply;
    };
    // Covers moves, turns, scales and new parents, on the root and on the object between root and
    // leaf. The leaf itself is never touched, so its pose can only be right if the change reaches
    // it from above.
    const Change changes[] = {
        {"root moved",
         [](GameObject& r, GameObject&, GameObject&) {
             r.transform().SetLocalPosition({3, 4, 5});
         }},
        {"root turned",
         [](GameObject& r, GameObject&, GameObject&) {
             r.transform().SetLocalEulerAngles({0, 30, 10});
         }},
        {"root scaled",
         [](GameObject& r, GameObject&, GameObject&) {
             r.transform().SetLocalScale({1, 2, 3});
         }},
        {"middle set in world",
         [](GameObject&, GameObject& m, GameObject&) {
             m.transform().SetPosition({-1, 0, 9});
         }},
        {"middle turned in place",
         [](GameObject&, GameObject& m, GameObject&) {
             m.transform().Rotate({0, 0, 90});
         }},
        {"middle moved under another",
         [](GameObject&, GameObject& m, GameObject& o) { m.transform().SetParent(&o.transform(), false); }},
        {"root put under another",
         [](GameObject& r, GameObject&, GameObject& o) { r.transform().SetParent(&o.transform(), false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A new world per change, so the changes do not build on each other and each one meets a
        // freshly filled cache.
        World world;
        GameObject& other = world.CreateObject("Other");
        other.transform().SetLocalPosition({0, 10, 0});
        other.transform().SetLocalEulerAngles({0, 90, 0});
        GameObject& root = world.CreateObject("Root");
        GameObject& middle = world.CreateObject("Middle", &root);
        GameObject& leaf = world.CreateObject("Leaf", &middle);
        middle.transform().SetLocalPosition({0, 0, 2});
        leaf.transform().SetLocalPosition({1, 0, 0});
        // This read is what makes the test meaningful: without it there would be no earlier pose
        // that could wrongly survive the change. The value is the middle's (0, 0, 2) plus the
        // leaf's (1, 0, 0).
        const Vec3 before = leaf.transform().Position();  // fills the cache down the chain
        EXPECT_TRUE(Near(before, {1, 0, 2}));

        change.apply(root, middle, other);
        const Mat4 expected = ChainMatrix(leaf.transform());
        // Column 3 of a glm matrix holds the translation, which is the world position.
        EXPECT_TRUE(Near(leaf.transform().Position(), Vec3(expected[3])));
        EXPECT_TRUE(Near(leaf.transform().TransformPoint({0, 1, 0}), Vec3(expected * Vec4(0, 1, 0, 1))));
        // Takes the local point (2, 0, 0) to world space with the reference matrix and expects the
        // transform to bring it back, so the inverse mapping must be up to date as well.
        EXPECT_TRUE(
            Near(leaf.transform().InverseTransformPoint(Vec3(expected * Vec4(2, 0, 0, 1))), {2, 0, 0}));
    }
}

TEST(Transform, ChildrenKeepOrderAndFindByPath) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& arm = world.CreateObject("Arm", &root);
    world.CreateObject("Leg", &root);
    GameObject& hand = world.CreateObject("Hand", &arm);

    EXPECT_EQ(root.transform().GetChild(0), &arm.transform());
    // Paths given to a transform start below it and leave out its own name, while the world's
    // Find() takes the path from the root.
    EXPECT_EQ(root.transform().Find("Arm/Hand"), &hand.transform());
    EXPECT_EQ(root.transform().Find("Arm/Foot"), nullptr);
    // Arm was created first and had index 0. Moving it to 1 puts Leg in front and must not affect
    // lookup by path.
    arm.transform().SetSiblingIndex(1);
    EXPECT_EQ(root.transform().GetChild(1), &arm.transform());
    EXPECT_EQ(hand.Path(), "Root/Arm/Hand");
    EXPECT_EQ(world.Find("Root/Arm/Hand"), &hand);
    // A bare name also finds an object that is not a root.
    EXPECT_EQ(world.Find("Hand"), &hand);
}

}  // namespace
