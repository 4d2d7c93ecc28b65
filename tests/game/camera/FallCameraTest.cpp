// A runner that falls into a pit or the water, played by the bot to the end of the level: on
// every frame the camera stays well above the ground and looks down, and while the runner is
// still near the surface it is on screen.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/scene/Transform.h"
#include "game/bot/Bot.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/ShippedLevelWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

// The course's walking surface is at height 0.
constexpr float kGround = 0;
// The lens keeps at least this far above it.
constexpr float kMargin = 1.5f;
// Until the runner is this deep it is watched going in.
constexpr float kWatchedDepth = 2;

struct Fall {
    const char* cause;
    const char* piece;  // a piece every course with such a hazard has
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.cause; }

// The first level in the order whose course has the piece, 0 when none has.
int FirstPlaceWith(const std::string& piece) {
    const std::vector<int> order = test::ShippedLevelOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        std::ifstream in(std::string(ZUVO_TEST_CONTENT) + "/assets/Levels/Lv" + std::to_string(order[i]) + ".json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"name\": \"" + piece + "\"") != std::string::npos) return static_cast<int>(i) + 1;
    }
    return 0;
}

class FallCamera : public testing::TestWithParam<Fall> {};

TEST_P(FallCamera, StaysAboveTheGroundLookingDownAtTheRunner) {
    const Fall fall = GetParam();
    const int place = FirstPlaceWith(fall.piece);
    if (place == 0) GTEST_SKIP() << "no course has a " << fall.piece;
    test::ShippedLevelWorld shipped;
    engine::World& world = shipped.world;
    ASSERT_EQ(shipped.Start(place), "");
    world.input().SetSource(std::make_unique<game::bot::Bot>(
        game::bot::BotOrder{game::bot::BotMode::Lose, fall.cause, game::bot::HumanSkill::Casual}, nullptr));
    world.Step(test::kFrame);
    auto* runner = world.FindFirst<game::ZuvoPlayerController>();
    ASSERT_NE(runner, nullptr);

    int low = 0, level = 0, lost = 0, frames = 0;
    float lowest = 1e9f;
    while (!world.runRecord().levelEnded && world.time().GameTime() < 120) {
        world.Step(test::kFrame);
        const engine::Camera* camera = engine::Camera::Main(world);
        ASSERT_NE(camera, nullptr);
        const Vec3 eye = camera->transform().Position();
        lowest = std::min(lowest, eye.y);
        ++frames;
        if (eye.y < kGround + kMargin) ++low;
        if (camera->transform().Forward().y >= 0) ++level;
        const Vec3 body = runner->transform().Position();
        if (body.y > kGround - kWatchedDepth) {
            const Vec3 v = camera->WorldToViewportPoint(body + Vec3(0, 0.5f, 0));
            if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) ++lost;
        }
    }
    EXPECT_EQ(world.runRecord().outcome, "failed");
    const auto* manager = world.FindFirst<game::GameManager>(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->endCause, fall.cause);
    EXPECT_EQ(low, 0) << "the camera came down to " << lowest << " m";
    EXPECT_EQ(level, 0) << "frames looking level or up, of " << frames;
    EXPECT_EQ(lost, 0) << "frames with the falling runner off screen, of " << frames;
}

INSTANTIATE_TEST_SUITE_P(Courses, FallCamera, testing::Values(Fall{"fell", "Gap1"}, Fall{"water", "Water1"}),
                         [](const auto& info) { return std::string(info.param.cause); });

}  // namespace
