// Pickups, doors and hazards react to the runner's own colliders and tell the runner; the level's
// counters and the chain follow, and a pickup touched by two colliders at once counts once.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/player/Collectible.h"
#include "game/player/Collector.h"
#include "game/player/DollarCollect.h"
#include "game/player/DoorCollider.h"
#include "game/player/FinishLineCollider.h"
#include "game/player/IFinishLine.h"
#include "game/player/KillPlayer.h"
#include "tests/game/player/RunnerMechanicsWorld.h"

namespace {

using game::CollectibleType;

// Whatever reaches a finish line, counting how often it was told.
class Finisher : public engine::Component, public game::IFinishLine {
public:
    void CrashFinishLine() override { ++reached; }
    int reached = 0;
};

// A fresh level is built for each test, so counters, rolls and playing voices start from zero and
// the checks can use absolute numbers.
class Pickups : public ::testing::Test {
protected:
    Pickups() {
        // A collector collider on the runner as well as its own: both touch what it runs into.
        engine::GameObject& left = m.r.world.CreateObject("CollectorLeft", m.r.character);
        left.SetTag("PlayerCollectorColliderLeft");
        left.AddComponent<engine::BoxCollider>().size = engine::Vec3(0.6f);
        m.r.Frames(1);
    }
    game::GameManager& level() { return *m.r.manager; }

    test::RunnerMechanicsWorld m;
};

// One kind of pickup and what taking it once must leave behind. coins, gems and keys are each
// compared with both the collected and the total counter.
struct CollectorCase {
    const char* name;
    CollectibleType type;
    const char* keeper;  // null: stays where it is
    int sound;           // 0: none
    int coins, gems, keys, rolls;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name in failure
// messages, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const CollectorCase& c, std::ostream* os) { *os << c.name; }

class CollectorPickups : public Pickups, public ::testing::WithParamInterface<CollectorCase> {};

TEST_P(CollectorPickups, TakenOnceByTwoCollidersAndCountedByTheRunner) {
    const CollectorCase& c = GetParam();
    engine::GameObject& pickup = m.Volume("Pickup");
    // The type is set while the object is inactive, so the component already has it when the
    // activation below and the following frame start it.
    pickup.SetActive(false);
    auto& collector = pickup.AddComponent<game::Collector>();
    collector._collectibleType = c.type;
    pickup.SetActive(true);
    m.r.Frames(1);

    m.Touch(pickup);
    EXPECT_TRUE(collector.isTriggeredWithPlayer);
    engine::GameObject* keeper = c.keeper ? m.r.world.Find(c.keeper) : nullptr;
    // Compared separately because a keeper missing from the world would also give null, and the
    // parent check below would then expect an unparented pickup and pass for the wrong reason.
    EXPECT_EQ(c.keeper != nullptr, keeper != nullptr);
    EXPECT_EQ(pickup.transform().Parent(), keeper ? &keeper->transform() : nullptr);
    if (c.sound) {
        EXPECT_EQ(m.Playing(c.sound), 1);
    }
    // Sums three effects so that a wrong or extra sound fails too: a gem must give 1 + 0 + 0, a
    // coin 0 + 0 + 0.
    EXPECT_EQ(m.Playing(3) + m.Playing(4) + m.Playing(67), c.sound ? 1 : 0);
    EXPECT_EQ(level()._collectedCoinCount, c.coins);
    EXPECT_EQ(level()._totalCoinCount, c.coins);
    EXPECT_EQ(level()._collectedGemCount, c.gems);
    EXPECT_EQ(level()._totalGemCount, c.gems);
    EXPECT_EQ(level()._collectedKeyCount, c.keys);
    EXPECT_EQ(level()._totalKeyCount, c.keys);
    EXPECT_EQ(m.r.runner->dollarChildObjectsActive.size(), static_cast<size_t>(c.rolls));
    // Gems and keys ride into their keeper; money is put away once taken.
    m.r.Frames(30);
    EXPECT_EQ(pickup.ActiveSelf(), c.keeper != nullptr);
}

// Each row ends with sound, coins, gems, keys and rolls, so a money roll plays 67 and is worth 10
// coins and 1 roll. Case names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectorPickups,
    ::testing::Values(CollectorCase{"Gem", CollectibleType::Gem, "GemKeeper", 3, 0, 1, 0, 0},
                      CollectorCase{"Key", CollectibleType::Key, "KeyKeeper", 4, 0, 0, 1, 0},
                      CollectorCase{"Coin", CollectibleType::Coin, nullptr, 0, 1, 0, 0, 0},
                      CollectorCase{"MoneyRoll", CollectibleType::Dollar, nullptr, 67, 10, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pickups, ThreeKeysFillTheKeysAndAFourthAddsNone) {
    // Calls the runner directly, with no pickup or collider involved. The count goes 1, 2, 3 and
    // stays at 3 on the fourth call, for the total as well as the collected counter.
    for (int i = 0; i < 4; ++i) m.r.runner->Collect(CollectibleType::Key, {});
    EXPECT_EQ(level()._collectedKeyCount, 3);
    EXPECT_EQ(level()._totalKeyCount, 3);
}

TEST_F(Pickups, ACoinIsUsedUpByAnyToucherAndCountedOnlyByTheRunner) {
    engine::GameObject& stray = m.Volume("Stray");
    stray.AddComponent<game::Collectible>();
    engine::GameObject& pusher = m.r.world.CreateObject("Pusher");
    pusher.transform().SetPosition({50, 1, 0});
    pusher.AddComponent<engine::BoxCollider>();
    pusher.AddComponent<engine::Rigidbody>().isKinematic = true;  // static pairs never meet
    m.r.Frames(3);
    EXPECT_EQ(m.r.world.Find("Stray"), nullptr);
    EXPECT_EQ(level()._collectedCoinCount, 0);

    engine::GameObject& coin = m.Volume("Coin");
    coin.AddComponent<game::Collectible>();
    m.Touch(coin);
    EXPECT_EQ(m.r.world.Find("Coin"), nullptr);
    EXPECT_EQ(level()._collectedCoinCount, 1);
    EXPECT_EQ(m.Playing(67), 1);
}

TEST_F(Pickups, DoorsGiveAndTakeRollsAndAHazardSmashesTheRunner) {
    engine::GameObject& plus = m.Volume("Plus");
    plus.AddComponent<game::DoorCollider>().doorIsPlus = true;
    m.Touch(plus);
    EXPECT_EQ(m.r.runner->dollarChildObjectsActive.size(), 3u);
    EXPECT_NE(m.r.world.Find("Plus"), nullptr);  // a door stays

    engine::GameObject& hazard = m.Volume("Hazard");
    hazard.AddComponent<game::KillPlayer>();
    m.Touch(hazard);
    EXPECT_TRUE(m.r.runner->gameEnded);
    EXPECT_TRUE(m.r.ui->gameOver);
    EXPECT_EQ(level().endCause, "smashed");
}

TEST_F(Pickups, AHazardTouchedByAPlayerColliderWithoutARunnerIsReported) {
    engine::GameObject& stranger = m.r.world.CreateObject("Stranger");
    // The tag alone makes it look like a player; it has no runner component for the hazard to end
    // the game through.
    stranger.SetTag("Player");
    stranger.transform().SetPosition({80, 1, 0});
    stranger.AddComponent<engine::BoxCollider>();
    stranger.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& hazard = m.Volume("Hazard");
    hazard.AddComponent<game::KillPlayer>();
    hazard.transform().SetPosition({80, 1, 0});
    m.r.Frames(3);
    EXPECT_FALSE(m.r.ui->gameOver);
    // Has to be an ASSERT, since back() on an empty container is undefined. The next check reads
    // the last line alone, so the report must be the newest entry.
    ASSERT_FALSE(m.r.log().Lines().empty());
    EXPECT_NE(m.r.log().Lines().back().find("Stranger"), std::string::npos);
}

TEST_F(Pickups, FlyingMoneySoundsOnceFliesToItsCollectorAndIsPutAway) {
    engine::GameObject& money = m.Volume("Money");
    money.SetActive(false);
    auto& pickup = money.AddComponent<game::DollarCollect>();
    // Named before the object is activated, so the flight's target is set by the time the
    // component starts.
    pickup.dollarCollectorGO = m.r.character;
    money.SetActive(true);
    m.r.Frames(1);
    m.Touch(money);
    EXPECT_TRUE(pickup.isTriggeredWithPlayer);
    EXPECT_EQ(m.Playing(67), 1);
    m.r.Frames(60);
    EXPECT_FALSE(money.ActiveSelf());
}

// Money laid on a course names no collector: it flies into the runner's pocket on its side.
class MoneyIntoAPocket : public ::testing::TestWithParam<float> {
protected:
    // Holds its own world instead of deriving from Pickups, so the runner here has no extra
    // CollectorLeft box.
    test::RunnerMechanicsWorld m;
};

TEST_P(MoneyIntoAPocket, OnTheSideItWasTouched) {
    const float side = GetParam();
    // The small box keeps the money on one side: centred at -0.25 and 0.3 wide, it spans -0.40 to
    // -0.10 and stays clear of the runner's middle, which Volume's default width of 1 would cross.
    engine::GameObject& money = m.Volume("Money", engine::Vec3(0.3f));
    money.AddComponent<game::DollarCollect>();
    m.r.Frames(1);
    // Placed by hand because Touch would centre it on the runner and leave no side to choose.
    money.transform().SetPosition(m.r.character->transform().Position() + engine::Vec3(side, 0.9f, 0));
    m.r.Frames(2);
    auto* pickup = money.GetComponent<game::DollarCollect>();
    ASSERT_TRUE(pickup->isTriggeredWithPlayer);
    ASSERT_NE(pickup->dollarCollectorGO.Get(), nullptr);
    EXPECT_EQ(pickup->dollarCollectorGO->Name(), side < 0 ? "PocketLeft" : "PocketRight");
    m.r.Frames(60);
    EXPECT_FALSE(money.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Sides, MoneyIntoAPocket, ::testing::Values(-0.25f, 0.25f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param < 0 ? "Left" : "Right";
                         });

TEST_F(Pickups, AFinishLineTellsWhatReachesItAndItsTriggerTellsTheKingOnce) {
    Finisher& runnerSide = m.r.character->AddComponent<Finisher>();
    engine::GameObject& king = m.r.world.CreateObject("King");
    Finisher& kingSide = king.AddComponent<Finisher>();
    engine::GameObject& line = m.Volume("FinishLine");
    auto& finish = line.AddComponent<game::FinishLineCollider>();
    finish.kingObject = &king;
    m.Touch(line);
    EXPECT_EQ(runnerSide.reached, 1);

    // The king is told through this direct call, not by contact: he has no collider in this test.
    // The same call switches off the line's box, which is why the later touch leaves the runner's
    // count at 1.
    finish.FinishLineTrigger();
    EXPECT_EQ(kingSide.reached, 1);
    EXPECT_FALSE(line.GetComponent<engine::BoxCollider>()->enabled());
    line.transform().SetPosition({50, 1, 0});
    m.Touch(line);
    EXPECT_EQ(runnerSide.reached, 1);  // switched off
}

}  // namespace
