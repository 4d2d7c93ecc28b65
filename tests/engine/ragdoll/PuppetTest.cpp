#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/IkSolver.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

// A simple character: an animated skeleton of empty targets and a ragdoll of boxes and
// capsules with bodies, one muscle per bone.
std::string CharacterJson(const char* mode) {
    std::string muscles, targets, bones;
    struct Bone {
        const char* name;
        Vec3 at;
        const char* collider;
        float mass;
    };
    const Bone skeleton[] = {
        {"Torso", {0, 1.3f, 0}, R"({"type": "BoxCollider", "size": [0.5, 0.7, 0.3]})", 10},
        {"Head", {0, 1.85f, 0}, R"({"type": "SphereCollider", "radius": 0.15})", 3},
        {"ArmL", {-0.45f, 1.45f, 0}, R"({"type": "CapsuleCollider", "radius": 0.08, "height": 0.6, "direction": 0})", 2},
        {"ArmR", {0.45f, 1.45f, 0}, R"({"type": "CapsuleCollider", "radius": 0.08, "height": 0.6, "direction": 0})", 2},
        {"LegL", {-0.13f, 0.5f, 0}, R"({"type": "CapsuleCollider", "radius": 0.1, "height": 0.9})", 5},
        {"LegR", {0.13f, 0.5f, 0}, R"({"type": "CapsuleCollider", "radius": 0.1, "height": 0.9})", 5},
    };
    for (const Bone& b : skeleton) {
        const std::string name = b.name;
        const std::string at = "[" + std::to_string(b.at.x) + ", " + std::to_string(b.at.y) + ", " +
                               std::to_string(b.at.z) + "]";
        const std::string sep = muscles.empty() ? "" : ",";
        muscles += sep + R"({"rigidbody": {"ref": "Character/Ragdoll/)" + name +
                   R"("}, "target": {"ref": "Character/Animated/)" + name + R"("}})";
        targets += sep + R"({"name": ")" + name + R"(", "transform": {"position": )" + at + "}}";
        bones += sep + R"({"name": ")" + name + R"(", "transform": {"position": )" + at + R"(}, "components": [)" +
                 b.collider + R"(, {"type": "Rigidbody", "mass": )" + std::to_string(b.mass) + "}]}";
    }
    return R"([
      { "name": "Marker" },
      { "name": "Character",
        "components": [
          { "type": "Puppet", "mode": ")" + std::string(mode) + R"(", "killDuration": 0.5, "blendTime": 0.1,
            "muscles": [)" + muscles + R"(] },
          { "type": "PuppetBehaviour", "getUpTime": 0.4,
            "onUnpinned": [ { "target": {"ref": "Marker"}, "component": "GameObject", "method": "SetActive",
                              "argument": false } ] },
          { "type": "IkSolver", "target": {"ref": "Character/Animated/Head"}, "positionWeight": 0.5 } ],
        "children": [
          { "name": "Animated", "children": [)" + targets + R"(] },
          { "name": "Ragdoll", "children": [)" + bones + R"(] } ] } ])";
}

class PuppetTest : public ::testing::Test {
protected:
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
    engine::Transform& Bone(const char* name) { return tw.world.Find(std::string("Character/Ragdoll/") + name)->transform(); }
    engine::Transform& Target(const char* name) {
        return tw.world.Find(std::string("Character/Animated/") + name)->transform();
    }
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

    tw.world.Find("Character/Animated")->transform().SetPosition({2, 0, 1});
    Target("Head").SetLocalEulerAngles({0, 90, 0});
    Steps(3);
    for (const char* bone : {"Torso", "Head", "LegL"}) {
        EXPECT_LT(Gap(bone), 1e-4f) << bone;
        EXPECT_TRUE(Bone(bone).gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    }
    EXPECT_LT(glm::angle(Bone("Head").Rotation() * glm::inverse(Target("Head").Rotation())), 1e-3f);

    // Bones of one puppet pass through each other.
    auto* physics = tw.world.FindSystem<engine::PhysicsWorld>();
    EXPECT_TRUE(physics->IsCollisionIgnored(*puppet->muscles[0].rigidbody, *puppet->muscles[2].rigidbody));
}

TEST_F(PuppetTest, KillLetsTheMusclesGoOverKillDurationThenTheyFall) {
    Build("Kinematic");
    Steps(2);
    puppet->Kill();
    EXPECT_EQ(puppet->state, engine::PuppetState::Dead);
    EXPECT_EQ(puppet->mode, engine::PuppetMode::Active);
    EXPECT_TRUE(puppet->IsKilling());

    Steps(12);  // a quarter second of the half-second release
    EXPECT_NEAR(puppet->CurrentPinWeight(), 0.5f, 0.05f);
    EXPECT_LT(Gap("Torso"), 0.05f);  // still held, if more weakly

    Steps(13);
    EXPECT_FALSE(puppet->IsKilling());
    EXPECT_FLOAT_EQ(puppet->CurrentPinWeight(), 0);
    const float released = Bone("Torso").Position().y;
    Steps(25);
    for (const auto& m : puppet->muscles) EXPECT_FALSE(m.rigidbody->isKinematic);
    EXPECT_LT(Bone("Torso").Position().y, released - 1.0f);
    EXPECT_LT(Bone("Head").Position().y, 1.85f - 1.0f);
    EXPECT_FLOAT_EQ(Target("Torso").Position().y, 1.3f);  // the animation stays where it was
}

TEST_F(PuppetTest, UnpinReportsOnceAndTheMusclesFallUntilTheyGetUp) {
    Build("Active");
    Steps(30);
    // Simulated, but pinned against gravity.
    EXPECT_FALSE(puppet->muscles[0].rigidbody->isKinematic);
    EXPECT_LT(Gap("Torso"), 1e-3f);

    int unpinned = 0;
    behaviour->onUnpinned.AddListener([&unpinned] { ++unpinned; });
    behaviour->Unpin();
    behaviour->Unpin();
    EXPECT_EQ(unpinned, 1);
    EXPECT_EQ(behaviour->state, engine::PuppetBehaviourState::Unpinned);
    EXPECT_FALSE(marker->ActiveSelf());  // the call bound in content ran
    EXPECT_FLOAT_EQ(puppet->CurrentPinWeight(), 0);
    EXPECT_EQ(puppet->state, engine::PuppetState::Alive);

    Steps(25);
    EXPECT_LT(Bone("Torso").Position().y, 1.3f - 1.0f);

    behaviour->GetUp();
    EXPECT_EQ(behaviour->state, engine::PuppetBehaviourState::GetUp);
    Steps(30);
    EXPECT_EQ(behaviour->state, engine::PuppetBehaviourState::Puppet);
    EXPECT_FLOAT_EQ(puppet->pinWeight, 1);
    EXPECT_LT(Gap("Torso"), 1e-3f);
    behaviour->Unpin();
    EXPECT_EQ(unpinned, 2);
}

}  // namespace
