#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::Vec3;
using Strings = std::vector<std::string>;

class TriggerContactTest : public test::PhysicsTest {};

TEST_F(TriggerContactTest, StayAndExitFollowTheOrderContactsBeganThenEntersByJoinOrder) {
    // A joined before B; M spans the gap between them at x = 2.
    auto& a = Box("A", {4, 0, 0}, Vec3(4), true);
    auto& b = Box("B", {0, 0, 0}, Vec3(4), true);
    auto& m = Ball("M", {-10, 0, 0});
    Body(m, true);
    for (auto* go : {&a, &b, &m}) Record(*go);

    Steps();
    EXPECT_TRUE(TakeLog().empty());

    m.transform().SetPosition({2, 0, 0});
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"A:Enter:M", "M:Enter:A", "B:Enter:M", "M:Enter:B"}));

    m.transform().SetPosition({1, 0, 0});
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"A:Exit:M", "M:Exit:A", "B:Stay:M", "M:Stay:B"}));

    // B's contact is older now, so it comes first although A joined first.
    m.transform().SetPosition({2, 0, 0});
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"B:Stay:M", "M:Stay:B", "A:Enter:M", "M:Enter:A"}));
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"B:Stay:M", "M:Stay:B", "A:Stay:M", "M:Stay:A"}));
    EXPECT_EQ(physics.TriggerContactCount(), 2u);
}

struct LeaveCase {
    const char* name;
    bool onTrigger;     // act on the trigger's object instead of the mover's
    bool atEndOfFrame;  // destruction waits for the end of the frame, after its physics step
    std::function<void(engine::World&, engine::GameObject&)> leave;
    std::function<void(engine::GameObject&)> comeBack;  // null: gone for good
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingInside : public test::PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInside, BothSidesGetTheExitOnceAndAComebackEntersAgain) {
    const LeaveCase& c = GetParam();
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(4), true);
    auto& mover = Ball("Mover", {0, 0, 0});
    Body(mover, true);
    Record(zone);
    Record(mover);
    Steps(2);
    ASSERT_EQ(TakeLog(),
              (Strings{"Zone:Enter:Mover", "Mover:Enter:Zone", "Zone:Stay:Mover", "Mover:Stay:Zone"}));

    engine::GameObject& target = c.onTrigger ? zone : mover;
    c.leave(world, target);
    Steps();
    Strings expected = {"Zone:Exit:Mover", "Mover:Exit:Zone"};
    if (c.atEndOfFrame) expected.insert(expected.begin(), {"Zone:Stay:Mover", "Mover:Stay:Zone"});
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_EQ(physics.TriggerContactCount(), 0u);
    Steps(2);
    EXPECT_TRUE(TakeLog().empty());

    if (!c.comeBack) return;
    c.comeBack(target);
    Steps();
    // Rejoining gives a new join id, so the side that came back now speaks second.
    if (c.onTrigger)
        EXPECT_EQ(TakeLog(), (Strings{"Mover:Enter:Zone", "Zone:Enter:Mover"}));
    else
        EXPECT_EQ(TakeLog(), (Strings{"Zone:Enter:Mover", "Mover:Enter:Zone"}));
}

void DisableCollider(engine::World&, engine::GameObject& go) {
    go.GetComponent<engine::Collider>()->SetEnabled(false);
}
void EnableCollider(engine::GameObject& go) {
    go.GetComponent<engine::Collider>()->SetEnabled(true);
}
void Deactivate(engine::World&, engine::GameObject& go) {
    go.SetActive(false);
}
void Activate(engine::GameObject& go) {
    go.SetActive(true);
}
void DestroyObject(engine::World& w, engine::GameObject& go) {
    w.Destroy(go);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingInside,
    ::testing::Values(LeaveCase{"MoverColliderDisabled", false, false, DisableCollider, EnableCollider},
                      LeaveCase{"MoverDeactivated", false, false, Deactivate, Activate},
                      LeaveCase{"MoverDestroyed", false, true, DestroyObject, nullptr},
                      LeaveCase{"TriggerDisabled", true, false, DisableCollider, EnableCollider},
                      LeaveCase{"TriggerDeactivated", true, false, Deactivate, Activate},
                      LeaveCase{"TriggerDestroyed", true, true, DestroyObject, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContactTest, ExitArrivesAtOnceWhenTheColliderIsDisabled) {
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(4), true);
    auto& mover = Ball("Mover", {0, 0, 0});
    Body(mover, true);
    Record(zone);
    Steps();
    TakeLog();
    mover.GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Exit:Mover"}));
}

TEST_F(TriggerContactTest, CallbacksReachTheColliderObjectAndTheBodyObjectAbove) {
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(4), true);
    auto& player = Object("Player", {0, 0, -10});
    Body(player, true);
    auto& hitbox = Ball("Hitbox", {0, 0, -10}, 0.5f, false, &player);
    // A sensor under the same body: it senses the wall, never the hitbox beside it.
    auto& sensor = Ball("Sensor", {0, 0, -10}, 1.0f, true, &player);
    auto& wall = Box("Wall", {10, 0, 0}, Vec3(1));
    for (auto* go : {&zone, &player, &hitbox, &sensor, &wall}) Record(*go);

    Steps();
    EXPECT_TRUE(TakeLog().empty());

    player.transform().SetPosition({0, 0, 0});
    Steps();
    // Zone joined before Hitbox and Sensor; the body's object hears about both.
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Enter:Hitbox", "Hitbox:Enter:Zone", "Player:Enter:Zone",
                                  "Zone:Enter:Sensor", "Sensor:Enter:Zone", "Player:Enter:Zone"}));

    player.transform().SetPosition({10, 0, 0});
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Exit:Hitbox", "Hitbox:Exit:Zone", "Player:Exit:Zone",
                                  "Zone:Exit:Sensor", "Sensor:Exit:Zone", "Player:Exit:Zone",
                                  "Sensor:Enter:Wall", "Player:Enter:Wall", "Wall:Enter:Sensor"}));
}

TEST_F(TriggerContactTest, TwoStaticCollidersNeverTrigger) {
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(4), true);
    auto& crate = Box("Crate", {0, 0, 0}, Vec3(1));
    auto& other = Box("OtherZone", {0, 0, 0}, Vec3(2), true);
    // Under a parent without a body a collider is still static.
    auto& holder = Object("Holder", {5, 0, 0});
    auto& child = Ball("Child", {5, 0, 0}, 0.5f, false, &holder);
    for (auto* go : {&zone, &crate, &other, &child}) Record(*go);

    Steps(2);
    holder.transform().SetPosition({0, 0, 0});  // static colliders follow their Transforms
    Steps(2);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(physics.TriggerContactCount(), 0u);

    // A body on the crate makes it count.
    Body(crate, true);
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Enter:Crate", "Crate:Enter:Zone", "Crate:Enter:OtherZone",
                                  "OtherZone:Enter:Crate"}));
}

TEST_F(TriggerContactTest, AStaticTriggerMovedByCodeFindsASleepingBody) {
    auto& zone = Box("Zone", {0, 20, 0}, Vec3(2), true);
    auto& sleeper = Box("Sleeper", {0, 0, 0}, Vec3(1));
    auto& rb = Body(sleeper);
    rb.useGravity = false;
    Record(zone);
    Steps(3);
    rb.Sleep();
    ASSERT_TRUE(rb.IsSleeping());
    zone.transform().SetPosition({0, 0, 0});
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Enter:Sleeper"}));
}

// A handler that switches off the other side mid-delivery: the pending calls of that contact
// are dropped, and the exit is reported once.
class Switcher : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void TriggerEnter(engine::Collider& other) override {
        log->push_back(Name() + ":Enter:" + other.Name());
        other.gameObject().SetActive(false);
    }
    void TriggerExit(engine::Collider& other) override { log->push_back(Name() + ":Exit:" + other.Name()); }
};

TEST_F(TriggerContactTest, AHandlerThatDeactivatesTheOtherSideEndsTheContactCleanly) {
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(4), true);
    auto& a = Ball("A", {0, 0, 0});
    auto& b = Ball("B", {0.5f, 0, 0});
    Body(a, true);
    Body(b, true);
    zone.AddComponent<Switcher>().log = &log;
    Record(a);
    Record(b);
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Enter:A", "Zone:Exit:A", "A:Exit:Zone", "Zone:Enter:B", "Zone:Exit:B",
                                  "B:Exit:Zone"}));
    Steps();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerContactTest, SameScenarioGivesTheSameContactsInTheSameOrder) {
    // The second run spreads its objects over other addresses; nothing may depend on them.
    auto play = [](std::vector<std::string>& out, bool scatter) {
        engine::World w;
        engine::EnablePhysics(w);
        std::vector<std::unique_ptr<char[]>> filler;
        std::vector<engine::GameObject*> movers;
        for (int i = 0; i < 12; ++i) {
            if (scatter) filler.push_back(std::make_unique<char[]>(64 + 4096 * static_cast<size_t>(i % 5)));
            auto& z = w.CreateObject("Z" + std::to_string(i));
            z.transform().SetLocalPosition({static_cast<float>(i % 4) * 3, 0, static_cast<float>(i / 4) * 3});
            auto& box = z.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = Vec3(2.5f);
            z.AddComponent<test::TriggerLog>().log = &out;
        }
        for (int i = 0; i < 4; ++i) {
            if (scatter) filler.push_back(std::make_unique<char[]>(8192 * static_cast<size_t>(4 - i)));
            auto& m = w.CreateObject("M" + std::to_string(i));
            m.AddComponent<engine::SphereCollider>().radius = 0.8f;
            m.AddComponent<engine::Rigidbody>().isKinematic = true;
            movers.push_back(&m);
        }
        for (int step = 0; step < 60; ++step) {
            for (size_t i = 0; i < movers.size(); ++i) {
                const float t = step * 0.15f + static_cast<float>(i);
                movers[i]->transform().SetPosition(
                    {4.5f + 4.5f * std::sin(t), 0, 3 + 3 * std::cos(t * 1.3f)});
            }
            w.Step(engine::Time::kFixedDeltaTime);
        }
    };
    Strings first, second;
    play(first, false);
    play(second, true);
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

}  // namespace

// The broadphase holds a table of colliders that is replaced by a larger one when it fills;
// a contact under way, and rays, must not notice.
TEST_F(TriggerContactTest, ContactsAndRaysSurviveTheBroadphaseGrowing) {
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(4), true);
    auto& mover = Ball("Mover", {0, 0, 0});
    Body(mover, true);
    Record(zone);
    Record(mover);
    Steps();
    ASSERT_EQ(TakeLog(), (Strings{"Zone:Enter:Mover", "Mover:Enter:Zone"}));

    for (int i = 0; i < 1500; ++i)
        Box("Crate" + std::to_string(i), {100.0f + 2.0f * static_cast<float>(i), 0, 0}, Vec3(1));
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Stay:Mover", "Mover:Stay:Zone"}));

    mover.transform().SetPosition({10, 0, 0});
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Exit:Mover", "Mover:Exit:Zone"}));

    engine::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({2098.0f, 0, -10}, {0, 0, 1}, 100, engine::Layers::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Crate999");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

// A collider that moves is kept in the broadphase with room to move, whether it rides a body or
// stands alone; contacts and rays still go by its shape, step by step.
class MovingCollider : public test::PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovingCollider, TouchesByItsShapeNotByItsBroadphaseRoom) {
    const bool moverRidesABody = GetParam();
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
    auto& mover = Ball("Mover", {-8, 0, 0}, 0.5f);
    // A trigger contact needs a body on one side.
    Body(moverRidesABody ? mover : zone, true);
    Record(zone);
    Steps();
    // The ball reaches the zone's face (x = -1) once its centre passes x = -1.5.
    auto firstStepWith = [&](const std::string& event, float from, float by) {
        for (int i = 1; i <= 100; ++i) {
            mover.transform().SetPosition({from + by * static_cast<float>(i), 0, 0});
            Steps();
            const Strings events = TakeLog();
            if (std::find(events.begin(), events.end(), event) != events.end()) return i;
        }
        return -1;
    };
    EXPECT_EQ(firstStepWith("Zone:Enter:Mover", -6, 0.07f), 65);  // x = -1.45
    EXPECT_EQ(firstStepWith("Zone:Exit:Mover", -1.45f, -0.02f), 3);  // x = -1.51

    // A ray through the room around the ball, but past the ball itself, finds nothing.
    engine::RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({-1.51f, 0.6f, -5}, {0, 0, 1}, 10, engine::Layers::kAllLayers, hit));
    ASSERT_TRUE(physics.Raycast({-1.51f, 0.4f, -5}, {0, 0, 1}, 10, engine::Layers::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Mover");
}

INSTANTIATE_TEST_SUITE_P(Movers, MovingCollider, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "RidingABody" : "Standing");
});
