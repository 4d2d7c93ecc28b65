// The judging gates a belt of items runs through: the first flags an obstacle, the second clears
// the flag, the last takes the items in and ends the stage with the one marked final; items of
// the right tag on the wrong layer pass untouched.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Text3D.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/IsFinal.h"
#include "game/scripting/TriggerManager.h"
#include "tests/game/player/RunnerMechanicsWorld.h"

namespace {

// Carries tagged items into three trigger gates and checks the warning label, which items are
// taken in, and when the stage ends. The fixture builds a level with one stage and sets an input,
// an output and a last gate in a row along z, all writing to one shared label. Item() parks an
// item away from the gates and Into() takes it into one gate and out again, so each test decides
// which gate meets which item and in what order.
const engine::Color kPlain = engine::Color::White(), kWarning{1, 0.3f, 0.3f, 1};

class JudgingGates : public ::testing::Test {
protected:
    JudgingGates() {
        engine::GameObject& levelRoot = m.r.world.CreateObject("Lv");
        auto& level = levelRoot.AddComponent<game::LevelManagerSimple>();
        level.levelStages = {&m.r.world.CreateObject("Stage1", &levelRoot)};
        level.stages.assign(1, game::StageZuvo{});
        m.r.manager->_levelManager = &level;
        // The label must be made before the gates, because Gate() copies this pointer into each of
        // them.
        label = &m.r.world.CreateObject("Flag").AddComponent<engine::Text3D>();
        input = &Gate("InGate", game::TriggerType::Input, {0, 0, 30});
        output = &Gate("OutGate", game::TriggerType::Output, {0, 0, 40});
        last = &Gate("LastGate", game::TriggerType::Last, {0, 0, 50});
        m.r.Frames(1);
    }

    engine::GameObject& Gate(const std::string& name, game::TriggerType kind, engine::Vec3 at) {
        engine::GameObject& o = m.r.world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // The box is thin along z and the gates stand 10 units apart, so an item set into one gate
        // does not touch the next.
        box.size = engine::Vec3(1.5f, 2, 0.4f);
        auto& gate = o.AddComponent<game::TriggerManager>();
        gate.triggerType = kind;
        gate.textLabel3D = label;
        // The order matters: the plain colour comes first and the warning colour second, and a
        // flagged obstacle must show the second.
        gate.textLabel3DMaterials = {kPlain, kWarning};
        return o;
    }

    // An item on the belt, well away from every gate until it is moved into one.
    engine::GameObject& Item(const std::string& tag, const std::string& layer, bool final = false) {
        engine::GameObject& o = m.r.world.CreateObject(tag + "Item");
        o.SetTag(tag);
        o.SetLayer(engine::Layers::NameToLayer(layer));
        o.transform().SetPosition({-20, 0, 0});
        // A kinematic body stays where it is put, so gravity cannot carry the item off between the
        // moves.
        o.AddComponent<engine::Rigidbody>().isKinematic = true;
        o.AddComponent<engine::BoxCollider>().size = engine::Vec3(0.5f);
        if (final) o.AddComponent<game::IsFinal>().isFinal = true;
        return o;
    }
    void Into(engine::GameObject& item, const engine::GameObject& gate) {
        // The item is placed straight in the gate and not swept along the belt, so it meets no
        // other gate on the way. The frames after each move let physics notice the entry and then
        // the exit.
        item.transform().SetPosition(gate.transform().Position() + engine::Vec3(0, 1, 0));
        m.r.Frames(2);
        item.transform().SetPosition({-20, 0, 0});
        m.r.Frames(2);
    }
    bool completed() { return m.r.world.runRecord().outcome == "completed"; }

    test::RunnerMechanicsWorld m;
    engine::Text3D* label = nullptr;
    engine::GameObject* input = nullptr;
    engine::GameObject* output = nullptr;
    engine::GameObject* last = nullptr;
};

TEST_F(JudgingGates, TheFirstFlagsAnObstacleAndTheSecondClearsTheFlag) {
    engine::GameObject& obstacle = Item("Obstacle", "Obstacle");
    // A collectible goes first to show that the input gate leaves the label empty for anything but
    // an obstacle.
    Into(Item("Oje", "Collectible"), *input);
    EXPECT_EQ(label->text, "");
    Into(obstacle, *input);
    EXPECT_EQ(label->text, "ESCAPE!");
    EXPECT_EQ(label->color, kWarning);
    Into(obstacle, *output);
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(obstacle.ActiveSelf());
}

TEST_F(JudgingGates, TheLastTakesItemsInAndEndsTheStageWithTheFinalOne) {
    engine::GameObject& polish = Item("Oje", "Collectible");
    engine::GameObject& stray = Item("Bracelet", "Obstacle");  // the right tag on the wrong layer
    engine::GameObject& tattoo = Item("Tattoo", "Collectible", true);
    Into(polish, *last);
    Into(stray, *last);
    EXPECT_FALSE(polish.ActiveSelf());
    EXPECT_TRUE(stray.ActiveSelf());
    // These 30 frames match the wait after the final item, so an end of stage wrongly started by
    // the earlier items would have shown by now.
    m.r.Frames(30);
    EXPECT_FALSE(completed());
    Into(tattoo, *last);
    EXPECT_FALSE(tattoo.ActiveSelf());
    m.r.Frames(30);
    EXPECT_TRUE(completed());
}

}  // namespace
