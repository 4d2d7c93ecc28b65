// The runner's money chain on the real template: fifty pre-placed elements, activation and its
// clamp, re-spacing along the course, taking off the last one added, and the chain running
// empty; the run-time chain made from money-roll copies.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/ui/Text3D.h"
#include "game/player/DollarChild.h"
#include "game/player/SnakeFollow.h"
#include "game/player/Spin.h"
#include "game/scripting/IsActive.h"
#include "tests/game/player/RunnerMechanicsWorld.h"

namespace {

// The fixture holds a fresh runner world for each test, since gtest builds a new fixture object
// every time, so a chain filled by one test does not reach the next. The helpers address elements
// by their pre-placed slot, whether or not they have joined the chain.
class MoneyChain : public ::testing::Test {
protected:
    game::ZuvoPlayerController& runner() { return *m.r.runner; }
    // The bounds-checked at() throws on a slot that does not exist, which gtest reports as a
    // failure instead of reading past the list.
    engine::GameObject& element(size_t i) { return *runner().dollarChildObjects.at(i); }
    engine::SplineFollower& follower(size_t i) { return *element(i).GetComponent<engine::SplineFollower>(); }
    bool failed() const { return m.r.ui->gameOver; }

    test::RunnerMechanicsWorld m;
};

// Calls 1 to 50 take slots 0 to 49. Call 51 has no slot left and falls on slot 49 again, so the id
// stays at 50 and the active list must not gain a duplicate.
TEST_F(MoneyChain, FiftyActivationsFillTheChainAndTheFiftyFirstIsClampedToTheLast) {
    ASSERT_EQ(runner().dollarChildObjects.size(), 50u);
    for (int i = 0; i < 51; ++i) runner().ActivateBodyPart(true);
    EXPECT_EQ(runner().activeBodyPartId, 50);
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_TRUE(element(i).ActiveSelf()) << i;
        EXPECT_TRUE(element(i).GetComponent<game::IsActive>()->isActive) << i;
        EXPECT_TRUE(follower(i).follow) << i;
    }
    // Element 49 activated twice is still one element of the chain.
    EXPECT_EQ(runner().dollarChildObjectsActive.size(), 50u);
    EXPECT_EQ(runner().longestChain, 50);
    // Fifty elements read as $500, so the text counts ten dollars for each, and the clamped extra
    // call adds nothing.
    EXPECT_EQ(runner().dollarCountText->text, "$500");
}

// The starting positions are uneven on purpose. Slot 1 goes to 0.50 - 0.007 = 0.493 and slot 2 to
// 0.493 - 0.007 = 0.486. Had slot 2 been measured from where slot 1 stood before the call, it
// would land at 0.193, so the pass has to run from front to back.
TEST_F(MoneyChain, RespacingPlacesEachElementBehindTheAlreadyPlacedOneInFront) {
    for (int i = 0; i < 3; ++i) runner().ActivateBodyPart(true);
    follower(0).SetPercent(0.50);
    follower(1).SetPercent(0.20);
    follower(2).SetPercent(0.10);
    runner().UpdateQueue(true);
    EXPECT_NEAR(follower(0).percent, 0.50, 1e-9);
    EXPECT_NEAR(follower(1).percent, 0.493, 1e-9);
    EXPECT_NEAR(follower(2).percent, 0.486, 1e-9);
}

TEST_F(MoneyChain, ADeactivationTakesTheLastAddedAndOnlyTheLastOneEndsTheLevel) {
    // Nothing to take: a door that takes rolls from an empty chain does not end the level.
    runner().DoorCrash(false);
    // This has to be checked before any roll is added, because later the same call on a filled
    // chain does end the level.
    EXPECT_FALSE(failed());

    runner().DoorCrash(true);  // three rolls
    ASSERT_EQ(runner().dollarChildObjectsActive.size(), 3u);
    runner().DeactivateBodyPart();
    EXPECT_FALSE(element(2).ActiveSelf());
    EXPECT_FALSE(element(2).GetComponent<game::IsActive>()->isActive);
    EXPECT_TRUE(element(0).ActiveSelf() && element(1).ActiveSelf());
    // The id drops from 3 to 2, which is also the index of the slot just freed. That is why the
    // next activation fills slot 2 and leaves no gap.
    EXPECT_EQ(runner().activeBodyPartId, 2);
    EXPECT_FALSE(failed());
    // The next roll fills the place just freed.
    runner().ActivateBodyPart(true);
    EXPECT_TRUE(element(2).ActiveSelf());

    // The chain is back to three elements here, and this one door empties it. That is the step
    // from filled to empty which the first call of the test lacked.
    runner().DoorCrash(false);
    EXPECT_TRUE(runner().dollarChildObjectsActive.empty());
    EXPECT_TRUE(failed());
    EXPECT_EQ(m.r.manager->endCause, "chain empty");
    EXPECT_EQ(runner().dollarCountText->text, "");
    // Losing the chain also has to stop its elements: none goes on following the course or keeps
    // its roll spinning.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(follower(i).follow) << i;
        EXPECT_EQ(element(i).GetComponentInChildren<game::Spin>(true)->speed.x, 0) << i;
    }
    // The longest chain is a peak, so emptying the chain does not lower it, and taking one off and
    // adding it back does not raise it.
    EXPECT_EQ(runner().longestChain, 3);
}

TEST_F(MoneyChain, TheChainTrailsTheRunnerAndFollowsItsSwerves) {
    runner().DoorCrash(true);
    m.r.follower->follow = true;
    m.r.follower->followSpeed = 7;
    m.r.manager->_playerInput = true;
    m.r.swipe->_characterTargetPosX = 1;
    m.r.Frames(120);
    const double runnerAt = m.r.follower->percent;
    // Stops the test if the runner has hardly moved, since a chain standing still at its starting
    // gaps would prove nothing about trailing.
    ASSERT_GT(runnerAt, 0.1);
    const auto& head = *runner().dollarRollEngine->GetComponent<engine::SplineFollower>();
    EXPECT_LT(head.percent, runnerAt);
    EXPECT_NEAR(head.motionOffset.x, 1, 0.05);
    // Spaced as when they joined, however far the runner has gone since.
    double front = head.percent;
    // Each element is compared with the one directly in front, beginning with the roll engine's
    // follower. Moving front along in the loop keeps the tolerance per gap, so small errors do not
    // add up down the chain.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(follower(i).percent, front - game::DollarChild::kDefaultOffset, 1e-4) << i;
        EXPECT_NEAR(follower(i).motionOffset.x, 1, 0.05) << i;
        front = follower(i).percent;
    }
}

// Elements that have not joined keep no offset of their own: one joining after a swerve, or
// rejoining after it was taken off, starts at the offset of the one in front of it.
TEST_F(MoneyChain, AnElementJoiningAfterASwerveStartsAtTheOffsetInFrontOfIt) {
    runner().DoorCrash(true);  // three rolls
    m.r.follower->follow = true;
    m.r.follower->followSpeed = 7;
    m.r.manager->_playerInput = true;
    m.r.swipe->_characterTargetPosX = 1;
    m.r.Frames(120);
    // Slot 2 leaves while the chain is on the +1 side, so it could still hold that offset when the
    // others swerve to -1.
    runner().DeactivateBodyPart();
    m.r.swipe->_characterTargetPosX = -1;
    m.r.Frames(60);
    // The remaining chain must have crossed over first. Otherwise a leftover offset in slot 2
    // could match by chance.
    ASSERT_LT(follower(1).motionOffset.x, -0.5f);
    // Slot 2 is rejoining and slot 3 joins for the first time. No frame runs between the
    // activation and the check, so the activation itself has to set the offset, and the two must
    // be exactly equal.
    for (size_t joining : {2u, 3u}) {
        runner().ActivateBodyPart(true);
        EXPECT_EQ(follower(joining).motionOffset, follower(joining - 1).motionOffset) << joining;
    }
}

struct SnakeCase {
    const char* name;
    int beginSize;
    size_t parts;
};
// gtest finds this by argument lookup and prints the case name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const SnakeCase& c, std::ostream* os) { *os << c.name; }

class SnakeFollowStart : public ::testing::TestWithParam<SnakeCase> {};

TEST_P(SnakeFollowStart, StartsWithOnePartFewerThanItsBeginSize) {
    test::RunnerTestWorld r;
    engine::GameObject& holder = r.world.CreateObject("Holder");
    engine::GameObject& snake = r.world.CreateObject("Snake");
    // Kept inactive while the component is added, so that its size and holder are set before
    // activation lets it start.
    snake.SetActive(false);
    auto& follow = snake.AddComponent<game::SnakeFollow>();
    follow.beginSize = GetParam().beginSize;
    follow.dollarHolder = &holder;
    snake.SetActive(true);
    r.Frames(2);
    EXPECT_TRUE(follow.canMove);
    ASSERT_EQ(follow.bodyParts.size(), GetParam().parts);
    // The parts are made as children of the holder, and nothing else is put there.
    EXPECT_EQ(holder.transform().ChildCount(), static_cast<int>(GetParam().parts));
    for (engine::Transform* part : follow.bodyParts)
        EXPECT_EQ(part->gameObject().GetComponentInChildren<game::Spin>(true)->speed.x,
                  game::SnakeFollow::kPartSpin);
}

// The head is a child of the holder, so its local move of 2 along x takes it from (5, 0, 60) to
// (7, 0, 60). After 120 frames the three parts must have closed in on the head itself, within
// 0.05, and not been drawn to the course.
TEST(SnakeFollow, ThePartsOfASnakeBesideACourseChaseItsHeadThere) {
    test::RunnerMechanicsWorld m;
    engine::GameObject& holder = m.r.world.CreateObject("Holder");
    holder.transform().SetPosition({5, 0, 60});
    engine::GameObject& head = m.r.world.CreateObject("Head", &holder);
    head.SetActive(false);
    auto& snake = head.AddComponent<game::SnakeFollow>();
    snake.beginSize = 4;
    snake.dollarHolder = &holder;
    head.SetActive(true);
    m.r.Frames(2);
    head.transform().SetLocalPosition({2, 0, 0});
    m.r.Frames(120);
    ASSERT_EQ(snake.bodyParts.size(), 3u);
    for (engine::Transform* part : snake.bodyParts)
        EXPECT_LT(glm::length(part->Position() - head.transform().Position()), 0.05f) << part->gameObject().Name();
}

// A begin size of 1 is the lower edge, a snake with no parts at all, while 4 gives three.
INSTANTIATE_TEST_SUITE_P(BeginSizes, SnakeFollowStart,
                         ::testing::Values(SnakeCase{"One", 1, 0}, SnakeCase{"Four", 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
