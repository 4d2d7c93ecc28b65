// The zombie course's storm, played by the bot: its rain is the one the camera carries, falls
// by the camera while the runner runs through the storm, and stops once the runner has passed
// the storm's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "game/bot/Bot.h"
#include "game/level/GameManager.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/ShippedLevelWorld.h"
#include "tests/support/TestWorld.h"

namespace {

// The zombie course with the storm, by its asset number.
constexpr int kStormLevel = 14;

TEST(ZombieStorm, TheCameraCarriesTheRainUntilTheStormEnds) {
    const std::vector<int> order = test::ShippedLevelOrder();
    const auto at = std::find(order.begin(), order.end(), kStormLevel);
    ASSERT_NE(at, order.end()) << "Lv" << kStormLevel << " is not in the level order";
    test::ShippedLevelWorld shipped;
    engine::World& world = shipped.world;
    ASSERT_EQ(shipped.Start(static_cast<int>(at - order.begin()) + 1), "");
    world.input().SetSource(std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr));
    world.Step(test::kFrame);

    auto* manager = world.FindFirst<game::GameManager>();
    ASSERT_NE(manager, nullptr);
    engine::GameObject* rain = manager->rain.Get();
    ASSERT_NE(rain, nullptr) << "the game manager has no rain";
    auto* drops = rain->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(drops, nullptr);

    bool fellByTheCamera = false;
    while (drops->IsEmitting() && !world.runRecord().levelEnded && world.time().GameTime() < 120) {
        world.Step(test::kFrame);
        const engine::Camera* camera = engine::Camera::Main(world);
        ASSERT_NE(camera, nullptr);
        const float apart = glm::length(rain->transform().Position() - camera->transform().Position());
        fellByTheCamera = fellByTheCamera || (drops->ParticleCount() > 0 && apart < 20);
    }
    EXPECT_TRUE(fellByTheCamera) << "the rain never fell in front of the camera";
    EXPECT_FALSE(drops->IsEmitting()) << "the rain never stopped";
    EXPECT_FALSE(world.runRecord().levelEnded) << "the rain fell to the end of the course";
}

}  // namespace
