/*
 * Drives a player body through a box zone and checks which bound calls its relay makes on entry.
 * The fixture builds the zone and the runner, and a small component counts the calls that arrive,
 * so each expectation is a plain number. The tests choose the receiver by component name or by
 * target object, then vary the runner's tag and the once flag.
 */
#include "engine/physics/TriggerRelay.h"
#include "engine/reflect/TypeBuilder.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

class Counter : public engine::Component {
public:
    int hits = 0;
    int total = 0;
    void Hit() { ++hits; }
    void Add(int amount) { total += amount; }
};

ZUVO_COMPONENT(Counter, engine::Component) {
    t.Method("Hit", &Counter::Hit);
    t.Method("Add", &Counter::Add);
}

class TriggerRelayTest : public test::PhysicsTest {
protected:
    engine::TriggerRelay& Relay(const std::string& tag, bool once) {
        auto& zone = Box("Finish", {0, 0, 10}, engine::Vec3(4), true);
        auto& relay = zone.AddComponent<engine::TriggerRelay>();
        relay.tag = tag;
        relay.once = once;
        return relay;
    }
    engine::GameObject& Runner(const std::string& tag) {
        auto& runner = Ball("Runner", {0, 0, 0});
        runner.SetTag(tag);
        Body(runner, true);
        return runner;
    }
    // Jumps into the zone's centre at z 10, steps so the entry is noticed, then jumps out to z 30
    // and steps again. Without the second half the next pass would not count as a new entry.
    void PassThrough(engine::GameObject& runner) {
        runner.transform().SetPosition({0, 0, 10});
        Steps();
        runner.transform().SetPosition({0, 0, 30});
        Steps();
    }
};

TEST_F(TriggerRelayTest, UntargetedCallsReachTheFirstLiveComponentOfTheNamedType) {
    auto& inactive = world.CreateObject("Asleep").AddComponent<Counter>();
    // This object is created before the manager, so a lookup that ignored the active state would
    // find it first.
    inactive.gameObject().SetActive(false);
    auto& manager = world.CreateObject("Manager").AddComponent<Counter>();
    auto& relay = Relay("Player", true);
    engine::BoundCall hit;
    hit.component = "Counter";
    hit.method = "Hit";
    // The copy keeps the component name, so both calls look up the same type. One firing gives a
    // total of 5, two would give 10.
    engine::BoundCall add = hit;
    add.method = "Add";
    add.argument.value = 5;
    relay.onEnter = {hit, add};
    auto& runner = Runner("Player");
    Steps();

    PassThrough(runner);
    PassThrough(runner);  // once: the second pass is silent

    EXPECT_EQ(manager.hits, 1);
    EXPECT_EQ(manager.total, 5);
    EXPECT_EQ(inactive.hits, 0);
    EXPECT_TRUE(relay.Fired());
}

TEST_F(TriggerRelayTest, OtherTagsAreIgnoredAndRepeatingRelaysFireEveryEntry) {
    auto& manager = world.CreateObject("Manager").AddComponent<Counter>();
    auto& relay = Relay("Player", false);
    engine::BoundCall hit;
    hit.target = &manager.gameObject();
    hit.method = "Hit";
    relay.onEnter = {hit};
    auto& stranger = Runner("Untagged");
    Steps();
    PassThrough(stranger);
    EXPECT_EQ(manager.hits, 0);

    stranger.SetTag("Player");
    // The stranger already stands outside at z 30, so the new tag meets a fresh entry.
    PassThrough(stranger);
    stranger.transform().SetPosition({0, 0, 0});
    Steps();
    PassThrough(stranger);
    EXPECT_EQ(manager.hits, 2);
}

}  // namespace
