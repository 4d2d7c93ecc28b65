/*
 * Builds a six-bone character from JSON text and steps a test world to see how its ragdoll bones
 * behave against their animated targets. CharacterJson writes the scene, Build loads it and fills
 * the fixture's pointers, Steps advances time, and Gap measures how far a bone is from its target.
 * The tests then drive the puppet through its modes, killing, freezing, unpinning and getting up,
 * and compare positions and weights after a set number of fixed steps.
 */
#include <gtest/gtest.h>

#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/IkSolver.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/scene/Layers.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

// A simple character: an animated skeleton of empty targets and a ragdoll of boxes and
// capsules with bodies, one muscle per bone, the limbs jointed to the torso.
std::string CharacterJson(const char* mode) {
    // Three lists grow side by side in one loop, so each muscle's two references name nodes that
    // exist, and bone and target start in the same pose with no gap.
    std::string muscles, targets, bones;
    struct Bone {
        const char* name;
        Vec3 at;
        const char* collider;
        float mass;
        // Null for the torso, which is the body the other five connect to.
        const char* joint;  // to the torso: anchor, twist axis, swing limit
    };
    // Order matters: tests use muscles[0] as the torso and muscles[2] as the left arm. Anchors are
    // relative to each bone and meet the torso box, which spans y 0.95 to 1.65: the head's is at
    // 1.85 - 0.2 = 1.65, the legs' at 0.5 + 0.45 = 0.95.
    const Bone skeleton[] = {
        {"Torso", {0, 1.3f, 0}, R"({"type": "BoxCollider", "size": [0.5, 0.7, 0.3]})", 10, nullptr},
        {"Head",
         {0, 1.85f, 0},
         R"({"type": "SphereCollider", "radius": 0.15})",
         3,
         R"("anchor": [0, -0.2, 0], "axis": [0, 1, 0], "swingLimit": 40, "twistLimit": 60)"},
        {"ArmL",
         {-0.45f, 1.45f, 0},
         R"({"type": "CapsuleCollider", "radius": 0.08, "height": 0.6, "direction": 0})",
         2,
         R"("anchor": [0.25, 0, 0], "axis": [-1, 0, 0], "swingLimit": 80)"},
        {"ArmR",
         {0.45f, 1.45f, 0},
         R"({"type": "CapsuleCollider", "radius": 0.08, "height": 0.6, "direction": 0})",
         2,
         R"("anchor": [-0.25, 0, 0], "axis": [1, 0, 0], "swingLimit": 80)"},
        {"LegL",
         {-0.13f, 0.5f, 0},
         R"({"type": "CapsuleCollider", "radius": 0.1, "height": 0.9})",
         5,
         R"("anchor": [0, 0.45, 0], "axis": [0, -1, 0], "swingLimit": 60)"},
        {"LegR",
         {0.13f, 0.5f, 0},
         R"({"type": "CapsuleCollider", "radius": 0.1, "height": 0.9})",
         5,
         R"("anchor": [0, 0.45, 0], "axis": [0, -1, 0], "swingLimit": 60)"},
    };
    for (const Bone& b : skeleton) {
        const std::string name = b.name;
        const std::string at = "[" + std::to_string(b.at.x) + ", " + std::to_string(b.at.y) + ", " +
                               std::to_string(b.at.z) + "]";
        // The three lists gain one entry per pass, so testing one of them tells whether all need a
        // comma.
        const std::string sep = muscles.empty() ? "" : ",";
        muscles += sep + R"({"rigidbody": {"ref": "Character/Ragdoll/)" + name +
                   R"("}, "target": {"ref": "Character/Animated/)" + name + R"("}})";
        targets += sep + R"({"name": ")" + name + R"(", "transform": {"position": )" + at + "}}";
        std::string joint;
        if (b.joint)
            joint = R"(, {"type": "Joint", "connectedBody": {"ref": "Character/Ragdoll/Torso"}, )" +
                    std::string(b.joint) + "}";
        bones += sep + R"({"name": ")" + name + R"(", "transform": {"position": )" + at +
                 R"(}, "components": [)" + b.collider + R"(, {"type": "Rigidbody", "mass": )" +
                 std::to_string(b.mass) + "}" + joint + "]}";
    }
    // Marker comes first because Build takes roots[0] as the marker. The call bound to onUnpinned
    // switches it off, which gives the tests a visible sign that a listener written in content has
    // run.
    return R"([
      { "name": "Marker" },
      { "name": "Character",
        "components": [
          { "type": "Puppet", "mode": ")" +
           std::string(mode) + R"(", "killDuration": 0.5, "blendTime": 0.1,
            "muscles": [)" +
           muscles + R"(] },
          { "type": "PuppetBehaviour", "getUpTime": 0.4,
            "onUnpinned": [ { "target": {"ref": "Marker"}, "component": "GameObject", "method": "SetActive",
                              "argument": false } ] },
          { "type": "IkSolver", "target": {"ref": "Character/Animated/Head"}, "positionWeight": 0.5 } ],
        "children": [
          { "name": "Animated", "children": [)" +
           targets + R"(] },
          { "name": "Ragdoll", "children": [)" +
           bones + R"(] } ] } ])";
}

class PuppetTest : public ::testing::Test {
protected:
    // Must run first in each test, as the pointers are null until then. Results go into members
    // because the ASSERT macros need a function returning void.
    void Build(const char* mode) {
        auto roots = tw.Build(CharacterJson(mode));
        ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().ToString();
        ASSERT_EQ(roots.size(), 2u);
        marker = roots[0];
        character = roots[1];
        puppet = character->GetComponent<engine::Puppet>();
        behaviour = character->GetComponent<engine::PuppetBehaviour>();
        ASSERT_NE(puppet, nullptr);
        ASSERT_NE(behaviour, nullptr);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) tw.world.Step(engine::Time::kFixedDeltaTime);
    }
    // The lookup result is used unchecked, so the name must be one from the skeleton table.
    engine::Transform& Bone(const char* name) {
        return tw.world.Find(std::string("Character/Ragdoll/") + name)->transform();
    }
    engine::Transform& Target(const char* name) {
        return tw.world.Find(std::string("Character/Animated/") + name)->transform();
    }
    // World positions only; a bone that is turned the wrong way still has a gap of zero.
    float Gap(const char* name) { return glm::length(Bone(name).Position() - Target(name).Position()); }

    test::TestWorld tw;
    engine::GameObject* marker = nullptr;
    engine::GameObject* character = nullptr;
    engine::Puppet* puppet = nullptr;
    engine::PuppetBehaviour* behaviour = nullptr;
};

TEST_F(PuppetTest, CharacterBuiltFromContentFollowsItsTargetsWhileKinematic) {
    Build("Kinematic");
    ASSERT_EQ(puppet->muscles.size(), 6u);
    for (const auto& m : puppet->muscles) {
        ASSERT_TRUE(m.rigidbody);
        ASSERT_TRUE(m.target);
        EXPECT_TRUE(m.rigidbody->InPhysicsWorld());
        EXPECT_EQ(m.MuscleTransform(), &m.rigidbody->transform());
    }
    auto* ik = character->GetComponent<engine::IkSolver>();
    EXPECT_FLOAT_EQ(ik->positionWeight, 0.5f);
    EXPECT_EQ(ik->target.Get(), &Target("Head").gameObject());

    // Moving the parent shifts every target in the world while their local positions stay the
    // same, so bones that copied local values would fall behind.
    tw.world.Find("Character/Animated")->transform().SetPosition({2, 0, 1});
    Target("Head").SetLocalEulerAngles({0, 90, 0});
    Steps(3);
    for (const char* bone : {"Torso", "Head", "LegL"}) {
        EXPECT_LT(Gap(bone), 1e-4f) << bone;
        EXPECT_TRUE(Bone(bone).gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    }
    // A rotation times the inverse of an equal one is the identity, whose angle is 0.
    EXPECT_LT(glm::angle(Bone("Head").Rotation() * glm::inverse(Target("Head").Rotation())), 1e-3f);

    // Bones of one puppet pass through each other.
    auto* physics = tw.world.FindSystem<engine::PhysicsWorld>();
    // These two overlap from the start: the arm reaches from x -0.45 inwards by 0.3 to -0.15, past
    // the torso's side at -0.25. If they collided, the solver would push them apart.
    EXPECT_TRUE(physics->IsCollisionIgnored(*puppet->muscles[0].rigidbody, *puppet->muscles[2].rigidbody));
}

TEST_F(PuppetTest, KillLetsTheMusclesGoOverKillDurationThenTheyFall) {
    Build("Kinematic");
    Steps(2);
    puppet->Kill();
    EXPECT_EQ(puppet->state, engine::PuppetState::Dead);
    EXPECT_EQ(puppet->mode, engine::PuppetMode::Active);
    EXPECT_TRUE(puppet->IsKilling());

    // With steps of 0.02 seconds, 12 of them are 0.24 of the 0.5 second release, so a weight
    // falling evenly stands at 1 - 0.24 / 0.5 = 0.52.
    Steps(12);  // a quarter second of the half-second release
    EXPECT_NEAR(puppet->CurrentPinWeight(), 0.5f, 0.05f);
    EXPECT_LT(Gap("Torso"), 0.05f);  // still held, if more weakly

    Steps(13);
    EXPECT_FALSE(puppet->IsKilling());
    EXPECT_FLOAT_EQ(puppet->CurrentPinWeight(), 0);
    // The pins have just let go, so the fall is measured from here and not from the starting
    // height.
    const float released = Bone("Torso").Position().y;
    // Where each joint's anchor sits on the torso now.
    std::vector<std::pair<engine::Joint*, Vec3>> anchors;
    // Stored in the torso's own space, so the comparison after the fall is not disturbed by the
    // torso moving or turning.
    for (auto* joint : character->GetComponentsInChildren<engine::Joint>())
        anchors.emplace_back(
            joint, Bone("Torso").InverseTransformPoint(joint->transform().TransformPoint(joint->anchor)));
    ASSERT_EQ(anchors.size(), 5u);
    // A blow to the head alone: only the joints keep it on the body.
    Bone("Head").gameObject().GetComponent<engine::Rigidbody>()->AddForce({4, 0, 0},
                                                                          engine::ForceMode::VelocityChange);
    // Half a second of free fall under earth gravity is about 0.5 * 9.8 * 0.25 = 1.2 metres, which
    // clears the one metre asked for below. The scene has no floor to stop it.
    Steps(25);
    for (const auto& m : puppet->muscles) EXPECT_FALSE(m.rigidbody->isKinematic);
    EXPECT_LT(Bone("Torso").Position().y, released - 1.0f);
    EXPECT_LT(Bone("Head").Position().y, 1.85f - 1.0f);
    EXPECT_FLOAT_EQ(Target("Torso").Position().y, 1.3f);  // the animation stays where it was
    // The joints hold the body together: each limb's anchor is still where it was on the torso.
    for (const auto& [joint, onTorso] : anchors) {
        EXPECT_TRUE(joint->IsConnected());
        EXPECT_LT(glm::length(joint->transform().TransformPoint(joint->anchor) -
                              Bone("Torso").TransformPoint(onTorso)),
                  0.03f)
            << joint->Name();
    }
}

TEST_F(PuppetTest, DisabledModeCopiesTargetsOutOfPhysicsAndFreezeHoldsTheBones) {
    Build("Disabled");
    Target("Torso").SetPosition({0, 3, 0});
    Steps(2);
    EXPECT_LT(Gap("Torso"), 1e-4f);
    auto* physics = tw.world.FindSystem<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    // The ray runs straight down through x 0, z 0, where the torso now sits at height 3, so it
    // would hit if the bones had bodies in the physics world.
    EXPECT_FALSE(physics->Raycast({0, 10, 0}, {0, -1, 0}, 20, engine::Layers::kAllLayers, hit));

    puppet->Kill();
    // At 0.02 seconds a step this is 0.8 seconds, past the 0.5 second release, so the bones are
    // falling freely when Freeze comes.
    Steps(40);
    puppet->Freeze();
    // One step lets the freeze take hold before the position is noted; from then on it must match
    // exactly.
    Steps(1);
    const Vec3 held = Bone("Torso").Position();
    Steps(20);
    EXPECT_EQ(Bone("Torso").Position(), held);
    EXPECT_TRUE(puppet->muscles[0].rigidbody->isKinematic);
    EXPECT_LT(held.y, 3 - 1.0f);  // it had fallen before it froze
}

TEST_F(PuppetTest, UnpinReportsOnceAndTheMusclesFallUntilTheyGetUp) {
    Build("Active");
    // Over 0.6 seconds an unpinned torso would drop far more than the millimetre allowed below.
    Steps(30);
    // Simulated, but pinned against gravity.
    EXPECT_FALSE(puppet->muscles[0].rigidbody->isKinematic);
    EXPECT_LT(Gap("Torso"), 1e-3f);

    int unpinned = 0;
    behaviour->onUnpinned.AddListener([&unpinned] { ++unpinned; });
    behaviour->Unpin();
    // Already unpinned, so this second call must not notify again.
    behaviour->Unpin();
    EXPECT_EQ(unpinned, 1);
    EXPECT_EQ(behaviour->state, engine::PuppetBehaviourState::Unpinned);
    EXPECT_FALSE(marker->ActiveSelf());  // the call bound in content ran
    // Unlike Kill, which lets the weight run down over time, unpinning drops it at once, and the
    // puppet stays alive.
    EXPECT_FLOAT_EQ(puppet->CurrentPinWeight(), 0);
    EXPECT_EQ(puppet->state, engine::PuppetState::Alive);

    Steps(25);
    EXPECT_LT(Bone("Torso").Position().y, 1.3f - 1.0f);

    behaviour->GetUp();
    EXPECT_EQ(behaviour->state, engine::PuppetBehaviourState::GetUp);
    // Getting up takes 0.4 seconds, or 20 steps of 0.02, so 30 steps leave room to finish and
    // return to the Puppet state.
    Steps(30);
    EXPECT_EQ(behaviour->state, engine::PuppetBehaviourState::Puppet);
    EXPECT_FLOAT_EQ(puppet->pinWeight, 1);
    EXPECT_LT(Gap("Torso"), 1e-3f);
    behaviour->Unpin();
    // The report is once per fall, not once per lifetime: after getting up, the next Unpin counts
    // again.
    EXPECT_EQ(unpinned, 2);
}

}  // namespace
