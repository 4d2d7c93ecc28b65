/*
 * Checks that colliders have the right bounds and that the physics world notices when their shape,
 * scale or trigger flag changes. Most tests set up a trigger zone and a ball with a body, record
 * the zone's trigger events, step the simulation and compare the log with lines such as
 * "Zone:Enter:Mover". Two parameterised suites repeat one scenario for a list of changes, one with
 * a moving body and one where everything stands still. The last tests build colliders and bodies
 * from JSON content and look at the result.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

class ColliderTest : public test::PhysicsTest {};

// Takes the length of the difference, so one tolerance covers all three axes. The label tells
// which of several checks failed.
void ExpectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(glm::length(got - want), 0, 1e-4f)
        << what << " got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

TEST_F(ColliderTest, BoundsFollowCentreScaleRotationAndCapsuleAxis) {
    auto& parent = Object("Parent", {10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});

    // The position is in world space even with a parent. Taken as local, it would put the box at x
    // 30 instead of 10.
    auto& box = Object("Box", {10, 0, 0}, &parent);
    auto& b = box.AddComponent<engine::BoxCollider>();
    b.size = {1, 2, 3};
    b.center = {0, 1, 0};
    box.transform().SetLocalEulerAngles({0, 90, 0});  // turns x into -z and z into x
    const auto bb = b.Bounds();
    // The centre offset of 1 is doubled by the parent's scale, and a turn about y leaves it
    // pointing up, so y is 2. The size doubles to (2, 4, 6), half of which is (1, 2, 3), and the
    // quarter turn swaps x and z.
    ExpectNear(bb.center, {10, 2, 0}, "box centre");
    ExpectNear(bb.extents, {3, 2, 1}, "box extents");

    auto& capsule = Object("Capsule", {0, 0, 0});
    capsule.transform().SetLocalScale({3, 1, 2});
    auto& c = capsule.AddComponent<engine::CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 4;
    // Direction 0 lays the capsule along x.
    c.direction = 0;
    // Along x: height 12, radius from the larger of the other scales (2).
    ExpectNear(c.Bounds().extents, {6, 1, 1}, "capsule extents");

    auto& ball = Object("Ball", {0, 5, 0});
    // The radius follows the largest factor by size, ignoring its sign: the default 0.5 times 3
    // gives 1.5. The centre keeps the sign, so an offset of 1 becomes -3 and y goes from 5 to 2.
    ball.transform().SetLocalScale({1, -3, 2});
    auto& s = ball.AddComponent<engine::SphereCollider>();
    s.center = {0, 1, 0};
    ExpectNear(s.Bounds().center, {0, 2, 0}, "sphere centre");
    ExpectNear(s.Bounds().extents, Vec3(1.5f), "sphere extents");
}

TEST_F(ColliderTest, ShapesAreBuiltAtWorldScaleAndRebuiltWhenTheyChange) {
    auto& holder = Object("Holder", {0, 0, 0});
    holder.transform().SetLocalScale(Vec3(4));
    // Size 1 under a parent scaled by 4 reaches 2 m from the origin, enough to touch the mover,
    // whose near side is at 1.6. Without the scale it would end at 0.5.
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(1), true, &holder);
    auto& mover = Ball("Mover", {1.7f, 0, 0}, 0.1f);
    Body(mover, true);
    Record(zone);
    Steps();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone:Enter:Mover"}));

    // A smaller box no longer reaches the mover.
    zone.GetComponent<engine::BoxCollider>()->size = Vec3(0.5f);
    Steps();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone:Exit:Mover"}));
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, engine::Layers::kAllLayers, hit, true));
    // The shrunken box is 0.5 times 4, or 2 m, across, so its top is at 1. This shows that queries
    // see the rebuilt shape too.
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

TEST_F(ColliderTest, ChangingTheTriggerFlagEndsTheTriggerContact) {
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
    auto& mover = Ball("Mover", {0, 0, 0});
    Body(mover, true);
    Record(zone);
    Steps(2);
    // Drops the Enter line, so that only what the flag change causes is compared below.
    TakeLog();
    zone.GetComponent<engine::Collider>()->isTrigger = false;
    // Nothing moves in this step. The zone must still report an Exit, or whoever keeps track of
    // what is inside would hold on to the mover forever.
    Steps();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone:Exit:Mover"}));
}

// A collider on its own body's object rides the body; a change of size, its own or its
// parent's, or of centre made in the same step as a move still reaches the shape.
struct RidingChange {
    const char* name;
    // A plain function pointer, so the lambdas given below can't capture anything. Each gets both
    // objects and changes the one it is about.
    void (*apply)(engine::GameObject& holder, engine::GameObject& bone);
};

// GoogleTest calls this to print the parameter. Without it the raw bytes would be printed, and
// those hold pointers that can differ between runs.
void PrintTo(const RidingChange& c, std::ostream* os) {
    *os << c.name;
}

class RidingColliderChanges : public test::PhysicsTest, public ::testing::WithParamInterface<RidingChange> {};

TEST_P(RidingColliderChanges, AreSeenWhileTheBodyMoves) {
    // The zone covers x 2 to 4, while the bone starts with a reach of 0.5, so it misses by 1.5 m.
    auto& zone = Box("Zone", {3, 0, 0}, Vec3(2), true);
    auto& holder = Object("Holder", {0, 0, 0});
    auto& bone = Ball("Bone", {0, 0, 0}, 0.5f, false, &holder);
    Body(bone, true);
    Record(zone);
    for (int i = 1; i <= 3; ++i) {
        // Small moves sideways to the zone, one per step, so that the body is already in motion
        // when the change comes.
        bone.transform().SetPosition({0, 0.01f * static_cast<float>(i), 0});
        Steps();
    }
    ASSERT_TRUE(TakeLog().empty());
    // The move and the change both fall before the same step. Handling the move alone must not
    // hide the change.
    bone.transform().SetPosition({0, 0.05f, 0});
    GetParam().apply(holder, bone);
    Steps();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone:Enter:Bone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RidingColliderChanges,
    ::testing::Values(
        RidingChange{"OwnScale", [](engine::GameObject&, engine::GameObject& bone) {
                         // A radius of 0.5 times 4.5 reaches 2.25, past the zone's near side at 2.
                         bone.transform().SetLocalScale(Vec3(4.5f));
                     }},
        RidingChange{"ParentScale", [](engine::GameObject& holder, engine::GameObject&) {
                         // The same reach as above, but the bone's own local scale stays as it
                         // was.
                         holder.transform().SetLocalScale(Vec3(4.5f));
                     }},
        RidingChange{"Centre", [](engine::GameObject&, engine::GameObject& bone) {
                         // The offset of 1.8 plus the radius of 0.5 reaches 2.3.
                         bone.GetComponent<engine::SphereCollider>()->center = {1.8f, 0, 0};
                     }}),
    [](const ::testing::TestParamInfo<RidingChange>& info) { return std::string(info.param.name); });

// Every field of a standing collider's shape is looked at each step: changing any one of them
// brings the zone onto a ball that stands 2 m along x.
struct FieldChange {
    const char* name;
    void (*build)(engine::GameObject& zone);  // a trigger at the origin that misses the ball
    // Gets the base type, because the centre belongs to any collider. Changes to a field of one
    // shape cast down with As.
    void (*change)(engine::Collider& zone);
};

void PrintTo(const FieldChange& c, std::ostream* os) {
    *os << c.name;
}

class StandingColliderFields : public test::PhysicsTest, public ::testing::WithParamInterface<FieldChange> {};

TEST_P(StandingColliderFields, AChangeOfAnyIsSeen) {
    auto& zone = Object("Zone", {0, 0, 0});
    GetParam().build(zone);
    // Set through the base class, so the build functions only have to choose the shape.
    zone.GetComponent<engine::Collider>()->isTrigger = true;
    // The ball's near side is at x 1.9, and the zones as first built reach only 0.5 along x.
    auto& ball = Ball("Ball", {2, 0, 0}, 0.1f);
    Body(ball, true);
    Record(zone);
    // Steps with everything at rest, so that the field change is the only news in the step that
    // follows.
    Steps(2);
    ASSERT_TRUE(TakeLog().empty());
    GetParam().change(*zone.GetComponent<engine::Collider>());
    Steps();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone:Enter:Ball"}));
}

void MakeBox(engine::GameObject& go) {
    go.AddComponent<engine::BoxCollider>().size = Vec3(1);
}
void MakeSphere(engine::GameObject& go) {
    go.AddComponent<engine::SphereCollider>().radius = 0.5f;
}
void MakeCapsule(engine::GameObject& go) {  // along x, reaching 0.5 m
    auto& c = go.AddComponent<engine::CapsuleCollider>();
    c.radius = 0.5f;
    // The height equals twice the radius, so the capsule is no more than a ball until its height
    // grows.
    c.height = 1;
    c.direction = 0;
}
void MakeStandingCapsule(engine::GameObject& go) {  // along y, 4 m tall
    auto& c = go.AddComponent<engine::CapsuleCollider>();
    c.radius = 0.5f;
    // Reaches 2 m up and down but only 0.5 m along x, so turning it to lie along x is enough to
    // touch the ball.
    c.height = 4;
    c.direction = 1;
}
// An unchecked downcast: T must be the collider type that the case's build function added.
template <class T>
T& As(engine::Collider& c) {
    return static_cast<T&>(c);
}

// Each change brings the zone past the ball's near side at 1.9: a box of 4, a radius of 2, a
// capsule height of 4 or the turned capsule reach 2, and a centre of 1.6 plus 0.5 reaches 2.1. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Fields, StandingColliderFields,
    ::testing::Values(
        FieldChange{"BoxSize", MakeBox, [](engine::Collider& c) { As<engine::BoxCollider>(c).size = Vec3(4); }},
        FieldChange{"BoxCentre", MakeBox, [](engine::Collider& c) { c.center = {1.6f, 0, 0}; }},
        FieldChange{"SphereRadius", MakeSphere,
                    [](engine::Collider& c) { As<engine::SphereCollider>(c).radius = 2; }},
        FieldChange{"SphereCentre", MakeSphere, [](engine::Collider& c) { c.center = {1.6f, 0, 0}; }},
        FieldChange{"CapsuleRadius", MakeCapsule,
                    [](engine::Collider& c) { As<engine::CapsuleCollider>(c).radius = 2; }},
        FieldChange{"CapsuleHeight", MakeCapsule,
                    [](engine::Collider& c) { As<engine::CapsuleCollider>(c).height = 4; }},
        FieldChange{"CapsuleDirection", MakeStandingCapsule,
                    [](engine::Collider& c) { As<engine::CapsuleCollider>(c).direction = 0; }},
        FieldChange{"CapsuleCentre", MakeCapsule, [](engine::Collider& c) { c.center = {1.6f, 0, 0}; }}),
    [](const ::testing::TestParamInfo<FieldChange>& info) { return std::string(info.param.name); });

TEST(PhysicsContent, CollidersAndBodiesAreBuiltFromContent) {
    test::TestWorld tw;
    auto roots = tw.Build(R"([
      { "name": "Crate", "layer": "Water", "transform": { "position": [0, 4, 0] },
        "components": [
          { "type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0] },
          { "type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": false,
            "constraints": ["FreezePositionX", "FreezeRotation"], "collisionDetectionMode": "Continuous" } ] },
      { "name": "Zone", "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 2 } ] },
      { "name": "Pole", "components": [
          { "type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2, "enabled": false } ] },
      { "name": "Lift", "components": [ { "type": "Rigidbody", "isKinematic": true, "constraints": 14 } ] }
    ])");
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().ToString();
    // The roots come back in the order of the JSON array, which the indexes below rely on.
    ASSERT_EQ(roots.size(), 4u);

    auto* rb = roots[0]->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass, 3);
    EXPECT_FALSE(rb->useGravity);
    // A list of names is combined into one set of flags.
    EXPECT_EQ(rb->constraints,
              engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(rb->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(roots[0]->GetComponent<engine::BoxCollider>()->center, Vec3(0, 1, 0));
    EXPECT_TRUE(roots[1]->GetComponent<engine::Collider>()->isTrigger);
    auto* pole = roots[2]->GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(pole->direction, 2);
    // The collider exists with its fields filled in, but as it is disabled it has no place in the
    // simulation.
    EXPECT_FALSE(pole->InPhysicsWorld());
    // Constraints may also be given as a plain number, here 14, which equals the flags of
    // FreezePosition.
    EXPECT_EQ(roots[3]->GetComponent<engine::Rigidbody>()->constraints,
              engine::RigidbodyConstraints::FreezePosition);

    auto* physics = tw.world.FindSystem<engine::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    // Crate and Zone count; the disabled Pole does not. The two bodies are those of Crate and
    // Lift.
    EXPECT_EQ(physics->ColliderCount(), 2u);
    EXPECT_EQ(physics->BodyCount(), 2u);
    engine::RaycastHit hit;
    // The mask lets the ray see only the crate's layer. The crate stands at y 4 with its box
    // centred 1 higher and 1 m in half height, so its top is at 6.
    ASSERT_TRUE(physics->Raycast({0, 20, 0}, {0, -1, 0}, 50, engine::Layers::Mask("Water"), hit));
    EXPECT_EQ(hit.collider->Name(), "Crate");
    EXPECT_NEAR(hit.point.y, 6, 1e-3f);
}

TEST(PhysicsContent, AnUnknownConstraintNameIsAContentError) {
    test::TestWorld tw;
    auto roots = tw.Build(
        R"({ "name": "Crate", "components": [ { "type": "Rigidbody", "constraints": ["Glue"] } ] })");
    // One bad value refuses the whole object instead of building it without the constraint, and
    // the single error must name that value.
    EXPECT_TRUE(roots.empty());
    ASSERT_EQ(tw.errors.size(), 1u);
    EXPECT_NE(tw.errors[0].ToString().find("Glue"), std::string::npos) << tw.errors[0].ToString();
}

}  // namespace
