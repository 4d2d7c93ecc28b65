/*
 * Casts rays along z through a row of boxes and checks which colliders are reported, in what order
 * and at what distance. The fixture's scene mixes a trigger, a plain box and two boxes on other
 * layers, so changing only the mask, trigger flag or reach changes the answer. Those tests never
 * step the world, which makes them depend on colliders being queryable once created. The last test
 * builds its own worlds and does step, to check that later changes reach the queries.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::Layers;
using engine::RaycastHit;
using engine::Vec3;

class RaycastTest : public test::PhysicsTest {
protected:
    // Front faces along +z from the origin: Fog at 1.5, Near at 4.5, Hidden at 6.5, Far at 9.5.
    // The expected names and distances below follow from these.
    void SetUp() override {
        Box("Fog", {0, 0, 2}, {4, 4, 1}, true);
        Box("Near", {0, 0, 5}, Vec3(1));
        Box("Far", {0, 0, 10}, Vec3(1)).SetLayer(Layers::NameToLayer("Water"));
        Box("Hidden", {0, 0, 7}, Vec3(1)).SetLayer(Layers::NameToLayer("Ignore Raycast"));
    }
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->Name());
        return out;
    }
};

TEST_F(RaycastTest, NearestHitGivesPointNormalAndDistance) {
    RaycastHit hit;
    // The direction has length 2, yet the distance must come out as 4.5 world units, not 2.25
    // multiples of the direction. Fog lies nearer but is passed over, because triggers are left
    // out unless asked for.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, 100, Layers::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
    EXPECT_EQ(hit.gameObject()->Name(), "Near");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - Vec3(0, 0, 4.5f)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0, 1e-4f);
}

TEST_F(RaycastTest, MasksTriggersAndDistanceChooseWhatIsHit) {
    struct Case {
        const char* expected;  // "" for no hit
        unsigned mask;
        bool triggers;
        float maxDistance;
    };
    // With all layers, the trigger flag alone decides between Fog and Near. Hidden at 6.5 beats
    // Far at 9.5 when both layers are in the mask; taking Default out of the default layers yields
    // Far, which shows that those already exclude Hidden. A reach of 4 stops short of Near's face
    // at 4.5.
    const Case cases[] = {
        {"Near", Layers::kAllLayers, false, 100},
        {"Fog", Layers::kAllLayers, true, 100},
        {"Far", Layers::Mask("Water"), false, 100},
        {"Hidden", Layers::Mask("Ignore Raycast", "Water"), false, 100},
        {"Far", engine::kDefaultRaycastLayers & ~Layers::Mask("Default"), false, 100},
        {"", Layers::kAllLayers, false, 4},
        {"", Layers::Mask("UI"), true, 100},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = physics.Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, hit, c.triggers);
        // The collider is read only after a hit; a miss becomes the empty string used in the
        // table.
        EXPECT_EQ(found ? hit.collider->Name() : std::string(), c.expected)
            << "mask " << c.mask << " triggers " << c.triggers << " max " << c.maxDistance;
    }
}

TEST_F(RaycastTest, RaycastAllIsSortedByDistance) {
    EXPECT_EQ(Names(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Layers::kAllLayers, true)),
              (std::vector<std::string>{"Fog", "Near", "Hidden", "Far"}));
    // From z = 20 looking back the order reverses. Hidden drops out through the default layers and
    // Fog through the default trigger setting.
    EXPECT_EQ(Names(physics.RaycastAll({0, 0, 20}, {0, 0, -1}, 100, engine::kDefaultRaycastLayers)),
              (std::vector<std::string>{"Far", "Near"}));
    // A zero direction has no line to follow and must give an empty result.
    EXPECT_TRUE(physics.RaycastAll({0, 0, 0}, {0, 0, 0}, 100, Layers::kAllLayers).empty());
}

TEST_F(RaycastTest, CollidersAreFoundAsSoonAsTheyJoin) {
    // The ball's front is at 3 - 0.5 = 2.5, ahead of Near, and no step runs between adding it and
    // casting the ray.
    Ball("New", {0, 0, 3}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "New");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

// Colliders are only re-placed when something about them changed since the last step: a moved
// ancestor, a new parent, a resized shape and a new world scale must each still be seen.
TEST(RaycastAfterChanges, ACollidersChangeAboveOrOnItIsSeenAfterTheNextStep) {
    struct Change {
        const char* what;
        void (*apply)(engine::GameObject& holder, engine::GameObject& target, engine::BoxCollider& box);
        float expectedDistance;  // along +z from the origin; negative: no hit
    };
    // The wall is 1 deep and 5 ahead of its holder. Moving the holder by 3 gives 5 + 3 - 0.5 =
    // 7.5; scaling it by 3 puts the centre at 15 and the half depth at 1.5, so 13.5; a box 3 deep
    // gives 5 - 1.5 = 3.5.
    const Change changes[] = {
        {"nothing", [](engine::GameObject&, engine::GameObject&, engine::BoxCollider&) {}, 4.5f},
        {"holder moved",
         [](engine::GameObject& h, engine::GameObject&, engine::BoxCollider&) {
             h.transform().SetLocalPosition({0, 0, 3});
         },
         7.5f},
        {"holder scaled",
         [](engine::GameObject& h, engine::GameObject&, engine::BoxCollider&) {
             h.transform().SetLocalScale({1, 1, 3});
         },
         13.5f},
        {"box resized",
         [](engine::GameObject&, engine::GameObject&, engine::BoxCollider& b) {
             b.size = {1, 1, 3};
         },
         3.5f},
        {"moved under another parent",
         [](engine::GameObject&, engine::GameObject& t, engine::BoxCollider& b) {
             // Passing false keeps the local position, so the wall lands at (50, 0, 5), off the
             // ray.
             b.transform().SetParent(&t.transform(), false);
         },
         -1},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        engine::World world;
        engine::PhysicsWorld& physics = engine::EnablePhysics(world);
        engine::GameObject& holder = world.CreateObject("Holder");
        engine::GameObject& elsewhere = world.CreateObject("Elsewhere");
        elsewhere.transform().SetLocalPosition({50, 0, 0});
        engine::GameObject& wall = world.CreateObject("Wall", &holder);
        wall.transform().SetLocalPosition({0, 0, 5});
        auto& box = wall.AddComponent<engine::BoxCollider>();
        // The collider must be placed once before the change; otherwise the second step would
        // place it for the first time and prove nothing about noticing changes.
        world.Step(engine::Time::kFixedDeltaTime);

        change.apply(holder, elsewhere, box);
        world.Step(engine::Time::kFixedDeltaTime);
        RaycastHit hit;
        const bool found = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, engine::Layers::kAllLayers, hit);
        EXPECT_EQ(found, change.expectedDistance >= 0);
        if (found) {
            EXPECT_NEAR(hit.distance, change.expectedDistance, 1e-3f);
        }
    }
}

}  // namespace
