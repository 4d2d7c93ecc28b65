#pragma once
// A headless level with the real runner template, a game manager that does not start a level of
// its own, and an interface manager with the three objects the first swipe hides.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameManager.h"
#include "game/player/SwipeController.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestWorld.h"

namespace test {

inline engine::WorldConfig RunnerContentConfig() {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_TEST_CONTENT;
    return config;
}

class RunnerTestWorld {
public:
    RunnerTestWorld() : tw(RunnerContentConfig()) {
        EXPECT_TRUE(world.assets().Open());
        engine::GameObject& level = world.CreateObject("Level");
        // Inactive while the component is added, so no level start-up runs.
        level.SetActive(false);
        manager = &level.AddComponent<game::GameManager>();
        manager->SetEnabled(false);
        level.SetActive(true);

        engine::GameObject& gui = world.CreateObject("GameUI");
        ui = &gui.AddComponent<game::UIManager>();
        ui->handPointerMovementDrag = &world.CreateObject("HandDrag", &gui);
        ui->handPointerMovementswipe = &world.CreateObject("HandSwipe", &gui);
        ui->levelProgressHolder = &world.CreateObject("LevelProgress", &gui);
        manager->_gameUIManager = ui;

        root = world.assets().InstantiateTemplate("ZuvoPlayer");
        EXPECT_NE(root, nullptr);
        mover = &root->transform().Find("Mover")->gameObject();
        character = &mover->transform().Find("Character")->gameObject();
        swipe = mover->GetComponent<ZuvoInput::SwipeController>();
        runner = character->GetComponent<game::ZuvoPlayerController>();
        animator = character->GetComponent<engine::Animator>();
        follower = root->GetComponent<engine::SplineFollower>();
        tw.Frames(1);
    }

    engine::Input& input() { return world.input(); }
    engine::DebugLog& log() { return world.services().log(); }
    void Frames(int n = 1, float dt = kFrame) { tw.Frames(n, dt); }
    float LocalX() const { return mover->transform().LocalPosition().x; }

    // A finger-0 drag from x0 that moves by dx (and dy) one frame later.
    void Drag(float x0, float dx, float dy = 0, int finger = 0) {
        input().PressFinger(finger, {x0, 500});
        Frames();
        input().MoveFinger(finger, {x0 + dx, 500 + dy});
        Frames();
    }

    TestWorld tw;
    engine::World& world = tw.world;
    game::GameManager* manager = nullptr;
    game::UIManager* ui = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* mover = nullptr;
    engine::GameObject* character = nullptr;
    ZuvoInput::SwipeController* swipe = nullptr;
    game::ZuvoPlayerController* runner = nullptr;
    engine::Animator* animator = nullptr;
    engine::SplineFollower* follower = nullptr;
};

}  // namespace test
