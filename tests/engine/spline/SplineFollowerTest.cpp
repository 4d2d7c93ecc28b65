/*
 * Exercises a component that carries a game object along a spline path. The fixture builds a world
 * with a straight 10 m path and a runner whose follower is bound to it; the tests change public
 * fields, step the world and compare the runner's world pose. The parameterised suite calls Place
 * directly instead, to check that placing again at an unchanged percent still corrects a pose
 * altered from outside. The last test builds a path and follower from JSON and reaches a setter by
 * name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

void ExpectVec(const Vec3& got, const Vec3& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

class SplineFollowerTest : public ::testing::Test {
protected:
    SplineFollowerTest() {
        // On this path percent p lies at z = 10 * p, which is where the expected positions in the
        // tests come from.
        path.points = {{0, 0, 0}, {0, 0, 10}};
        follower.spline = &path;
    }
    // The world must stay the first member: the references below are initialised from it in
    // declaration order and point at objects it owns.
    World world;
    SplinePath& path = world.CreateObject("Path").AddComponent<SplinePath>();
    GameObject& runner = world.CreateObject("Runner");
    SplineFollower& follower = runner.AddComponent<SplineFollower>();
    Vec3 Position() const { return runner.transform().Position(); }
};

TEST_F(SplineFollowerTest, StartsAtStartPositionAndAdvancesBySpeedTimesFrameTime) {
    follower.startPosition = 0.1;
    follower.followSpeed = 2;
    world.Step(0.5f);  // starts at 1 m, then moves 1 m
    EXPECT_NEAR(follower.percent, 0.2, 1e-6);
    ExpectVec(Position(), Vec3(0, 0, 2));
    // At half time scale the 0.5 s step counts as 0.25 s, so 2 m/s adds 0.5 m and z goes from 2 to
    // 2.5.
    world.time().SetTimeScale(0.5f);
    world.Step(0.5f);
    ExpectVec(Position(), Vec3(0, 0, 2.5f));
}

TEST_F(SplineFollowerTest, KeepsConstantSpeedRoundBends) {
    path.points = {{0, 0, 0}, {0, 0, 10}, {5, 0, 15}, {6, 0, 15.5f}, {15, 0, 25}, {15, 3, 40}};
    follower.followSpeed = 12;
    // One step is taken before prev is read, so the initial placement is not measured as a step.
    world.Step(1.0f / 60);
    std::vector<float> steps;
    Vec3 prev = Position();
    while (!follower.EndReached()) {
        world.Step(1.0f / 60);
        steps.push_back(glm::length(Position() - prev));
        prev = Position();
    }
    steps.pop_back();  // the last step is cut short by the end
    // Straight lines between the points already add up to about 46 m, so 0.2 m a frame gives more
    // than 200 steps. The check also keeps minmax_element from returning an end iterator that is
    // then dereferenced.
    ASSERT_GT(steps.size(), 100u);
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    // 12 m/s at 60 frames a second is 0.2 m a frame, and the steps may stray from that by half a
    // percent.
    EXPECT_GT(*shortest, 0.2f * 0.995f);
    EXPECT_LT(*longest, 0.2f * 1.005f);
}

TEST_F(SplineFollowerTest, OffsetShiftsAlongRightAndUpEvenWhenNotFollowing) {
    path.transform().SetRotation(EulerDegrees(Vec3(0, 90, 0)));  // the path runs along +x
    follower.follow = false;
    follower.startPosition = 0.5;
    follower.motionOffset = Vec2(1.5f, 0.5f);
    world.Step(0.1f);
    // Percent 0.5 is (5, 0, 0) on the turned path; 1.5 to the right subtracts 1.5 from z and 0.5
    // up adds to y.
    ExpectVec(Position(), Vec3(5, 0.5f, -1.5f));  // right of +x is -z
    follower.motionOffset.x = -2;
    world.Step(0.1f);
    ExpectVec(Position(), Vec3(5, 0.5f, 2));
    // With follow off the step still places the object, but must not advance the percent.
    EXPECT_DOUBLE_EQ(follower.percent, 0.5);
    ExpectVec(runner.transform().Forward(), Vec3(1, 0, 0));
}

TEST_F(SplineFollowerTest, StopsAtTheEndAndReportsItOnce) {
    int reached = 0;
    follower.followSpeed = 4;
    // The callback runs with percent already at the end reached, and receives the follower itself
    // rather than a copy.
    follower.onEndReached = [&](SplineFollower& f) {
        ++reached;
        EXPECT_EQ(&f, &follower);
        EXPECT_DOUBLE_EQ(f.percent, f.followSpeed > 0 ? 1 : 0);  // the end it was heading for
    };
    // At 4 m/s the third step would reach 12 m and is held at 10 m; the remaining two steps must
    // not report the end again.
    for (int i = 0; i < 5; ++i) world.Step(1);
    EXPECT_TRUE(follower.EndReached());
    EXPECT_EQ(reached, 1);
    ExpectVec(Position(), Vec3(0, 0, 10));

    // SetPercent also moves the object at once: the position is checked with no step in between.
    follower.SetPercent(0.5);  // sent back: it runs and arrives again
    EXPECT_FALSE(follower.EndReached());
    ExpectVec(Position(), Vec3(0, 0, 5));
    // From 5 m the steps go to 9 m and then to the end at 10 m; the third one finds it already
    // there.
    for (int i = 0; i < 3; ++i) world.Step(1);
    EXPECT_EQ(reached, 2);

    follower.followSpeed = -4;  // turning round leaves the end; the start is the other end
    // From 10 m the runner passes 6 m and 2 m and stops at 0 on the third step, and the fourth
    // must not add a report.
    for (int i = 0; i < 4; ++i) world.Step(1);
    EXPECT_EQ(reached, 3);
    EXPECT_DOUBLE_EQ(follower.percent, 0);
}

TEST_F(SplineFollowerTest, GoesRoundClosedPaths) {
    path.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    path.closed = true;
    follower.startPosition = 0.9;
    // The speed covers a fifth of the loop in one second, so 0.9 + 0.2 = 1.1 wraps to 0.1 and no
    // end is reported.
    follower.followSpeed = static_cast<float>(path.Length() * 0.2);
    world.Step(1);
    EXPECT_NEAR(follower.percent, 0.1, 1e-6);
    EXPECT_FALSE(follower.EndReached());
}

TEST_F(SplineFollowerTest, WithoutAPathItTakesTheScenesFirstOrLeavesTheObjectAlone) {
    follower.spline = nullptr;
    follower.startPosition = 0.5;
    // The step has to find a path by itself; the checks below show it stored in the follower and
    // used for placement in the same step.
    world.Step(0.01f);
    EXPECT_EQ(follower.spline.Get(), &path);
    ExpectVec(Position(), Vec3(0, 0, 5));

    // A separate world without any path leaves the follower nothing to find, so even a nonzero
    // speed must not move its object.
    World empty;
    GameObject& lone = empty.CreateObject("Lone");
    lone.transform().SetPosition(Vec3(7, 7, 7));
    auto& stray = lone.AddComponent<SplineFollower>();
    stray.followSpeed = 3;
    empty.Step(1);
    ExpectVec(lone.transform().Position(), Vec3(7, 7, 7));
}

// A follower placed again at the same percent leaves an untouched transform alone; whatever
// moved its object or the object's parent since, or changed how it is placed, is put right.
struct Disturbance {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so what a case changes is
    // passed in as arguments.
    void (*apply)(GameObject& runner, GameObject& parent, SplineFollower& follower);
    Vec3 position;  // where the follower must be once placed again
    Vec3 forward;
};

// gtest finds this overload by argument type and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const Disturbance& d, std::ostream* os) { *os << d.name; }

class SplineFollowerPlacedAgain : public SplineFollowerTest, public ::testing::WithParamInterface<Disturbance> {};

TEST_P(SplineFollowerPlacedAgain, PutsItsObjectBackWhereItBelongs) {
    path.transform().SetRotation(EulerDegrees(Vec3(0, 90, 0)));  // the path runs along +x
    GameObject& parent = world.CreateObject("Holder");
    // The holder is 3 m off the origin, so the runner's local and world positions differ and
    // writing path coordinates as local ones would miss the target.
    parent.transform().SetPosition(Vec3(0, 0, 3));
    runner.transform().SetParent(&parent.transform(), false);
    follower.follow = false;
    follower.applyRotation = false;
    follower.SetPercent(0.5);
    ExpectVec(runner.transform().Forward(), Vec3(0, 0, 1));
    // The percent stays at 0.5 here, so Place must notice that rotation was switched on and turn
    // the runner from +z to +x.
    follower.applyRotation = true;
    follower.Place();
    ExpectVec(Position(), Vec3(5, 0, 0));
    ExpectVec(runner.transform().Forward(), Vec3(1, 0, 0));
    // The disturbance comes between two placements at the same percent, where a follower that
    // compared only percents would wrongly do nothing.
    GetParam().apply(runner, parent, follower);
    follower.Place();
    ExpectVec(Position(), GetParam().position);
    ExpectVec(runner.transform().Forward(), GetParam().forward);
}

const Disturbance kDisturbances[] = {
    {"Nothing", [](GameObject&, GameObject&, SplineFollower&) {}, {5, 0, 0}, {1, 0, 0}},
    {"ObjectMoved", [](GameObject& r, GameObject&, SplineFollower&) { r.transform().SetPosition(Vec3(9, 9, 9)); },
     {5, 0, 0}, {1, 0, 0}},
    {"ObjectTurned",
     [](GameObject& r, GameObject&, SplineFollower&) { r.transform().SetRotation(EulerDegrees(Vec3(0, 180, 0))); },
     {5, 0, 0}, {1, 0, 0}},
    // Moved twice, the second time while its pose was not read since the first.
    {"ParentMovedTwice",
     [](GameObject&, GameObject& p, SplineFollower&) {
         p.transform().SetPosition(Vec3(4, 0, 0));
         p.transform().SetRotation(EulerDegrees(Vec3(0, 90, 0)));
         p.transform().SetPosition(Vec3(-4, 1, 0));
     },
     {5, 0, 0}, {1, 0, 0}},
    {"Reparented", [](GameObject& r, GameObject&, SplineFollower&) { r.transform().SetParent(nullptr, false); },
     {5, 0, 0}, {1, 0, 0}},
    {"OffsetChanged", [](GameObject&, GameObject&, SplineFollower& f) { f.motionOffset = Vec2(0, 2); }, {5, 2, 0},
     {1, 0, 0}},
};

// gtest needs the generated names to be unique and made of letters, digits or underscores, which
// limits what Disturbance::name may hold.
INSTANTIATE_TEST_SUITE_P(Cases, SplineFollowerPlacedAgain, ::testing::ValuesIn(kDisturbances),
                         [](const ::testing::TestParamInfo<Disturbance>& info) { return info.param.name; });

TEST(SplineContent, PathAndFollowerAreAuthoredByName) {
    test::TestWorld tw;
    auto roots = tw.Build(R"([
      { "name": "Course", "components": [
          { "type": "SplinePath", "points": [[0, 0, 0], [0, 0, 20]], "closed": false } ] },
      { "name": "Player", "components": [
          { "type": "SplineFollower", "spline": "Course", "follow": false, "followSpeed": 5,
            "startPosition": 0.25, "motionOffset": [1, 0], "applyRotation": false } ] }
    ])");
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().ToString();
    ASSERT_EQ(roots.size(), 2u);
    auto* f = roots[1]->GetComponent<SplineFollower>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->spline.Get(), roots[0]->GetComponent<SplinePath>());
    tw.Frames(1);
    // A quarter of 20 m gives z = 5, and an offset of 1 to the right of +z gives x = 1.
    ExpectVec(roots[1]->transform().Position(), Vec3(1, 0, 5));
    // The setter is found by its name at run time; the next frame must then move the player past z
    // = 5.
    EXPECT_TRUE(InvokeMethod(*f, "SetFollow", true));
    tw.Frames(1);
    EXPECT_GT(roots[1]->transform().Position().z, 5);
}

}  // namespace
