// An object the player drags directly stays inside its box and stops for good once the level
// switches input off.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/player/MouseDrag.h"
#include "tests/game/stackbattle/BattleTestWorld.h"

namespace {

// The drag is driven twice: first by the pointer through whole frames, then by calling Drag
// directly once input is off.
TEST(MouseDrag, ADragFarLeftStopsAtTheBoxEdgeAndInputOffEndsDragging) {
    test::BattleWorld w({{1}, {1}, true});
    engine::GameObject& eye = w.world.CreateObject("Eye");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 2, -10});
    eye.AddComponent<engine::Camera>();
    engine::GameObject& toy = w.world.CreateObject("Toy");
    toy.transform().SetPosition({0, 2, 0});
    toy.AddComponent<engine::BoxCollider>();
    auto& drag = toy.AddComponent<game::MouseDrag>();
    w.Frames(2);

    // The toy lies ten units straight ahead of the camera at the same height, so this press lands
    // on its box.
    w.world.input().PressMouse({540, 960});
    w.Frames(1);
    w.world.input().MoveMouse({0, 960});
    w.Frames(2);
    // With the pointer at screen x 0 the box limits x to -1.38, while depth stays 0.
    EXPECT_FLOAT_EQ(toy.transform().Position().x, -1.38f);
    EXPECT_FLOAT_EQ(toy.transform().Position().z, 0);
    w.world.input().ReleaseMouse();
    w.Frames(1);

    // The flag is set on the manager, so a frame must run before the component shows it.
    w.Manager()->_inputDeactivated = true;
    w.Frames(1);
    EXPECT_TRUE(drag.deactivated);
    // This point lies on the opposite side, so an unchanged x shows that Drag itself refuses.
    drag.Drag({1080, 960});
    EXPECT_FLOAT_EQ(toy.transform().Position().x, -1.38f);
}

}  // namespace
