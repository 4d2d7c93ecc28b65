// Pickups are the runner's to take: its ragdoll bones, which swing out of its own collider as it
// runs, pass through them, so a coin a bone reaches first is still there to be counted.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "game/player/Collectible.h"
#include "tests/game/player/RunnerTestWorld.h"

namespace {

// A coin as the courses place it.
engine::GameObject& Coin(engine::World& world, const engine::Vec3& at) {
    engine::GameObject& coin = world.CreateObject("Coin");
    coin.SetLayer(engine::Layers::NameToLayer("Pickup"));
    coin.transform().SetPosition(at);
    auto& box = coin.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.7f, 0.8f, 0.5f};
    coin.AddComponent<game::Collectible>();
    return coin;
}

TEST(PickupLayers, TheRunnersRagdollBonesLeaveCoinsForTheRunner) {
    test::RunnerTestWorld r;
    engine::Transform* ragdoll = r.character->transform().Find("Ragdoll");
    ASSERT_NE(ragdoll, nullptr);
    // Only the bones can touch what is placed on them while the runner's own collider is off.
    auto* own = r.character->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(own, nullptr);
    own->SetEnabled(false);
    std::vector<engine::Ref<engine::GameObject>> coins;
    for (int i = 0; i < ragdoll->ChildCount(); ++i) {
        auto* bone = ragdoll->GetChild(i)->gameObject().GetComponent<engine::Collider>();
        ASSERT_NE(bone, nullptr);
        coins.emplace_back(&Coin(r.world, bone->Bounds().center));
    }
    ASSERT_EQ(coins.size(), 7u);
    r.Frames(3);
    for (const auto& coin : coins) EXPECT_TRUE(coin) << "a bone took a coin";
    EXPECT_EQ(r.manager->_collectedCoinCount, 0);

    own->SetEnabled(true);
    r.Frames(3);
    int gone = 0;
    for (const auto& coin : coins) gone += coin ? 0 : 1;
    EXPECT_GT(gone, 0);
    EXPECT_EQ(r.manager->_collectedCoinCount, gone) << "every coin taken is counted";
}

}  // namespace
