// The stack battle's tap-to-start overlay, pressed as a player would.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/level/GameManagerHelper.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/stackbattle/BattleTestWorld.h"

namespace {

TEST(CanvasManager, TheFirstPressStartsTheGameOnceAndTakesTheHintsAway) {
    test::BattleWorld w({{1}, {1}, true});
    // The anchors from 0 to 1 stretch the hint over the whole canvas, so a press at any point of
    // the screen should reach it.
    w.tw.Build(R"({"name": "Overlay", "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "sortOrder": 5}],
        "children": [{"name": "TapToStart", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Image", "color": [0, 0, 0, 0.1]}, {"type": "CanvasManager"}]}]})");
    ASSERT_TRUE(w.tw.errors.empty());
    w.Seconds(1.5f);  // the level's fade-in covers the screen until then
    game::UIManager* ui = w.Manager()->_gameUIManager.Get();
    ASSERT_NE(ui, nullptr);
    // Switched on by hand, so that finding it off after the tap shows the start hid it.
    ui->levelProgressHolder->SetActive(true);
    int starts = 0;
    w.Helper().GameStart.Add(w.Helper(), [&] { ++starts; });

    // The press target is looked up first at the centre of 1080 x 1920. If something else covered
    // the hint, the test would stop here and name it.
    engine::GameObject* t = w.world.events().PressTargetAt({540, 960});
    ASSERT_EQ(t, w.world.Find("Overlay/TapToStart")) << (t ? t->Path() : "none");
    // Press and release get a frame each, so the input is processed as two separate steps.
    auto tap = [&] {
        w.world.input().PressFinger(0, {540, 960});
        w.Frames(1);
        w.world.input().ReleaseFinger(0);
        w.Frames(1);
    };
    tap();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(w.Helper().ExecuteGame());
    EXPECT_FALSE(w.world.Find("Overlay/TapToStart")->ActiveSelf());
    EXPECT_FALSE(ui->levelProgressHolder->ActiveSelf());
    // The hint is inactive by now, so this tap must not raise GameStart a second time.
    tap();
    EXPECT_EQ(starts, 1);
}

}  // namespace
