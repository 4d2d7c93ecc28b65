/*
 * Runs navigation agents in a bare World and checks the paths they compute and the way they walk
 * them. The fixture's helpers place agents and box obstacles, and a test then either asks for a
 * path directly or sets a destination and steps the world. Movement is judged on the ground plane,
 * x and z, with height left out. Changes to obstacles and surfaces count for the next path query
 * at once, but a destroyed object goes only when a step ends.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/loop/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

// Distance across the ground. The z axis becomes the second component, and height is ignored.
float Ground(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

class NavTest : public ::testing::Test {
protected:
    // The object is placed before the agent is added, so the component already starts out at its
    // position. The reference is good until the object is destroyed.
    NavAgent& AddAgent(Vec3 position) {
        GameObject& obj = world.CreateObject("Agent");
        obj.transform().SetPosition(position);
        return obj.AddComponent<NavAgent>();
    }
    // Yaw is in degrees about the vertical axis. The object's scale multiplies size, so a unit box
    // scaled by {2, 1, 6} covers the same ground as a box of size {2, 1, 6}.
    NavObstacle& AddObstacle(Vec3 position, Vec3 size, float yaw = 0, Vec3 scale = {1, 1, 1}) {
        GameObject& obj = world.CreateObject("Wall");
        obj.transform().SetPosition(position);
        obj.transform().SetEulerAngles({0, yaw, 0});
        obj.transform().SetLocalScale(scale);
        auto& o = obj.AddComponent<NavObstacle>();
        o.size = size;
        return o;
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest whole frame. A float quotient just under 60 would
        // otherwise be cut to 59 frames.
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world.Step(kDt);
    }
    // True when no segment of the path crosses any obstacle's own footprint.
    bool AvoidsObstacles(const NavPath& path) {
        for (const NavObstacle* o : world.FindAll<NavObstacle>()) {
            // The margin of 0 passed below tests the obstacle's bare outline, without any room for
            // the agent's width. A path with fewer than two corners has no segment and passes.
            const NavFootprint f = o->Footprint();
            for (size_t i = 1; i < path.corners.size(); ++i) {
                const Vec3 a = path.corners[i - 1], b = path.corners[i];
                if (f.Intersects({a.x, a.z}, {b.x, b.z}, 0)) return false;
            }
        }
        return true;
    }

    World world;
};

// At 5 m/s the agent is halfway to a target 10 m off after one second, and three seconds are
// enough to arrive with any of the stopping distances. It starts 1 m above the target's height and
// must keep that height.
TEST_F(NavTest, WalksToTheDestinationAndStopsShortByStoppingDistance) {
    for (float stopping : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(stopping);
        NavAgent& agent = AddAgent({0, 1, 0});
        agent.speed = 5;
        agent.stoppingDistance = stopping;
        ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
        EXPECT_TRUE(agent.HasPath());
        // Measured along the ground: counting the 1 m of height would give about 10.05.
        EXPECT_NEAR(agent.RemainingDistance(), 10, 1e-4f);

        Seconds(1);
        EXPECT_NEAR(agent.transform().Position().x, 5, 0.01f) << "moves at speed";
        EXPECT_NEAR(agent.Velocity().x, 5, 0.01f);
        EXPECT_FALSE(agent.ReachedDestination());

        Seconds(2);
        const Vec3 arrived = agent.transform().Position();
        EXPECT_NEAR(Ground(arrived, {10, 0, 0}), stopping, 1e-3f);
        EXPECT_FLOAT_EQ(arrived.y, 1) << "height is kept";
        EXPECT_TRUE(agent.ReachedDestination());
        EXPECT_NEAR(glm::dot(agent.transform().Forward(), Vec3(1, 0, 0)), 1, 1e-3f) << "faces where it went";
        // Once arrived, the agent must neither drift nor keep any leftover velocity, so both are
        // compared exactly.
        Seconds(0.5f);
        EXPECT_EQ(agent.transform().Position(), arrived);
        EXPECT_EQ(agent.Velocity(), Vec3(0));
        world.Destroy(agent.gameObject());
        // Destruction takes effect when a step ends, so this one clears the agent away before the
        // next case adds its own.
        world.Step(kDt);
    }
}

TEST_F(NavTest, OpenGroundGivesTheStraightLine) {
    NavAgent& agent = AddAgent({1, 0, 2});
    NavPath path;
    ASSERT_TRUE(agent.CalculatePath({-4, 0, 9}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // With nothing in the way, the path is just the start and the target.
    EXPECT_EQ(path.corners, (std::vector<Vec3>{{1, 0, 2}, {-4, 0, 9}}));
}

struct ObstacleCase {
    const char* label;
    Vec3 size;
    float yaw;
    Vec3 scale;
};

TEST_F(NavTest, PathsGoAroundObstacles) {
    // Each box sits across the straight line from x 0 to x 10, so a direct path is impossible.
    const ObstacleCase cases[] = {
        {"wall across", {2, 1, 6}, 0, {1, 1, 1}},
        {"turned wall", {1, 1, 6}, 45, {1, 1, 1}},
        {"scaled box", {1, 1, 1}, 0, {2, 1, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        NavObstacle& wall = AddObstacle({5, 0, 0}, c.size, c.yaw, c.scale);
        NavAgent& agent = AddAgent({0, 0, 0});
        agent.speed = 6;
        NavPath path;
        ASSERT_TRUE(agent.CalculatePath({10, 0, 0}, path));
        EXPECT_EQ(path.status, NavPathStatus::Complete);
        // Start, at least one turn, and target.
        ASSERT_GE(path.corners.size(), 3u);
        EXPECT_EQ(path.corners.front(), Vec3(0, 0, 0));
        EXPECT_EQ(path.corners.back(), Vec3(10, 0, 0));
        EXPECT_TRUE(AvoidsObstacles(path));
        // Round the bare corners of the first wall, (4, 3) and (6, 3), the way is 5 + 2 + 5 = 12
        // m. The bounds leave room for the agent's width but rule out a cut through the box or a
        // needless loop.
        EXPECT_GT(path.Length(), 10.5f);
        EXPECT_LT(path.Length(), 16);

        // Walking it never enters the box.
        ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
        const NavFootprint f = wall.Footprint();
        // 240 frames are 4 s, or 24 m at this speed, well over the 16 m that the path may measure.
        for (int i = 0; i < 240; ++i) {
            world.Step(kDt);
            const Vec3 p = agent.transform().Position();
            ASSERT_FALSE(f.Contains({p.x, p.z}, 0)) << "frame " << i;
        }
        EXPECT_LT(Ground(agent.transform().Position(), {10, 0, 0}), 1e-3f);
        world.Destroy(wall.gameObject());
        world.Destroy(agent.gameObject());
        world.Step(kDt);
    }
}

TEST_F(NavTest, UnreachableTargetsGivePartialPaths) {
    // A closed pen around (10, 0, 0).
    AddObstacle({10, 0, 3}, {7, 1, 1});
    // The walls overlap at the corners, so the pen has no gap: this one covers x 6.5 to 13.5, and
    // the side walls cover z -3.5 to 3.5.
    AddObstacle({10, 0, -3}, {7, 1, 1});
    AddObstacle({13, 0, 0}, {1, 1, 7});
    AddObstacle({7, 0, 0}, {1, 1, 7});
    NavAgent& agent = AddAgent({0, 0, 0});
    NavPath path;

    // CalculatePath returns false for a partial path but still fills it in. SetDestination below
    // returns true for the same target, because the agent has somewhere to go.
    EXPECT_FALSE(agent.CalculatePath({10, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_TRUE(AvoidsObstacles(path));
    // The near wall's outer face is at x 6.5, which is 3.5 m from the target, so this leaves 1 m
    // of slack.
    EXPECT_LT(Ground(path.corners.back(), {10, 0, 0}), 4.5f) << "ends at the pen's wall";

    EXPECT_FALSE(agent.CalculatePath({13, 0, 0}, path)) << "inside a wall";
    EXPECT_EQ(path.status, NavPathStatus::Partial);

    // The agent still goes as near as it can.
    EXPECT_TRUE(agent.SetDestination({10, 0, 0}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    Seconds(5);
    // The remaining distance counts to the end of the partial path, not to the target, so it
    // reaches 0 while the agent still stands outside the pen.
    EXPECT_LT(agent.RemainingDistance(), 1e-3f);
    EXPECT_GT(Ground(agent.transform().Position(), {10, 0, 0}), 3);

    // A surface bounds the ground: beyond its edge is out of reach, inside it a path may form.
    GameObject& ground = world.CreateObject("Ground");
    auto& surface = ground.AddComponent<NavSurface>();
    // Centred on the origin, the surface ends at 10 m on each side, so x -15 lies beyond it.
    surface.size = {20, 0, 20};
    surface.cellSize = 0.25f;
    EXPECT_FALSE(agent.CalculatePath({-15, 0, 0}, path));
    EXPECT_NE(path.status, NavPathStatus::Complete);
    EXPECT_TRUE(agent.CalculatePath({5, 0, 6}, path));
}

// Obstacles and surfaces count exactly while they are switched on, within the same frame.
TEST_F(NavTest, ObstaclesAndSurfacesCountOnlyWhileOn) {
    NavObstacle& wall = AddObstacle({5, 0, 0}, {2, 1, 6});
    NavAgent& agent = AddAgent({0, 0, 0});
    NavPath path;
    // Computes the path afresh on each call, and more than two corners means it bends round the
    // wall. No step is needed after a switch, since queries go by the state of the moment. The
    // path has to be complete in either case.
    auto detours = [&] {
        EXPECT_TRUE(agent.CalculatePath({10, 0, 0}, path));
        return path.corners.size() > 2;
    };
    EXPECT_TRUE(detours());
    wall.gameObject().SetActive(false);
    EXPECT_FALSE(detours()) << "object off";
    wall.gameObject().SetActive(true);
    EXPECT_TRUE(detours()) << "object on again";
    wall.SetEnabled(false);
    EXPECT_FALSE(detours()) << "component off";
    wall.SetEnabled(true);
    EXPECT_TRUE(detours()) << "component on again";
    world.Destroy(wall.gameObject());
    world.Step(kDt);
    EXPECT_FALSE(detours()) << "destroyed";

    // A surface switched off no longer bounds the ground.
    auto& surface = world.CreateObject("Ground").AddComponent<NavSurface>();
    surface.size = {20, 0, 20};
    EXPECT_FALSE(agent.CalculatePath({-15, 0, 0}, path));
    surface.SetEnabled(false);
    EXPECT_TRUE(agent.CalculatePath({-15, 0, 0}, path));
}

TEST_F(NavTest, InactiveAgentsIgnoreCalls) {
    NavAgent& agent = AddAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Seconds(0.5f);
    // Taken after half a second of walking, so a jump back to the start would show up as well.
    const Vec3 at = agent.transform().Position();

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.HasPath()) << "disabling drops the path";
    EXPECT_FALSE(agent.SetDestination({-10, 0, 0}));
    NavPath path;
    // A recognisable corner, so that an untouched result can be told from one that was cleared.
    path.corners = {{1, 2, 3}};
    EXPECT_FALSE(agent.CalculatePath({5, 0, 5}, path));
    EXPECT_EQ(path.corners, (std::vector<Vec3>{{1, 2, 3}})) << "left alone";
    // Neither this warp nor the earlier destination may be remembered and acted on later.
    agent.Warp({50, 0, 0});
    Seconds(1);
    EXPECT_EQ(agent.transform().Position(), at);
    EXPECT_FALSE(agent.HasPath());

    agent.SetEnabled(true);
    // An inactive object silences its agent just as a disabled component does.
    agent.gameObject().SetActive(false);
    EXPECT_FALSE(agent.SetDestination({10, 0, 0}));
    agent.gameObject().SetActive(true);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));

    // Stopped agents keep their path and carry on when resumed.
    agent.Stop();
    Seconds(1);
    EXPECT_EQ(agent.transform().Position(), at);
    EXPECT_TRUE(agent.HasPath());
    agent.Resume();
    Seconds(1);
    // Relies on the default speed, as the test sets none: more than 3 m in the second after
    // resuming.
    EXPECT_GT(agent.transform().Position().x, at.x + 3);
}

}  // namespace
