/*
 * Checks the geometry of a spline path component: percent measured by length, sampling of position
 * and direction frame, projection of a point back to a percent, and travel by distance. Each test
 * makes paths through the fixture and queries them, often comparing one operation with its inverse
 * or with a brute-force walk. Several tests alter the points, the closed flag or a transform
 * between queries, because the path must answer from its present state and not from what an
 * earlier query left behind. Degenerate point lists come last and must still give finite numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplinePath.h"

using namespace engine;

namespace {

void ExpectVec(const Vec3& got, const Vec3& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// Unevenly spaced points with a sharp bend and a climb: where a naive curve parameter speeds
// up and slows down the most.
const std::vector<Vec3> kCourse = {{0, 0, 0},     {0, 0, 10},  {5, 0, 15},
                                   {6, 0, 15.5f}, {15, 0, 25}, {15, 3, 40}};

class SplinePathTest : public ::testing::Test {
protected:
    // Each call adds another object to the same world, so a test can hold several paths at once;
    // the world owns them, so the returned reference must not outlive the fixture.
    SplinePath& MakePath(std::vector<Vec3> points) {
        auto& path = world.CreateObject("Path").AddComponent<SplinePath>();
        path.points = std::move(points);
        return path;
    }
    World world;
};

TEST_F(SplinePathTest, EqualPercentStepsCoverEqualLengths) {
    SplinePath& path = MakePath(kCourse);
    constexpr int kSteps = 400;
    const double length = path.Length();
    // The length agrees with a fine walk along the curve.
    double walked = 0;
    Vec3 prev = path.Evaluate(0).position;
    std::vector<double> steps;
    for (int i = 1; i <= kSteps; ++i) {
        const Vec3 p = path.Evaluate(static_cast<double>(i) / kSteps).position;
        steps.push_back(glm::length(p - prev));
        walked += steps.back();
        prev = p;
    }
    // The walk adds up straight chords, which cut slightly inside the curve, so a difference of
    // one part in a thousand is allowed.
    EXPECT_NEAR(walked, length, length * 1e-3);
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    // Each chord must be within 0.2 percent of length / 400; sampling by a raw curve parameter
    // would bunch up around the close points at the bend.
    EXPECT_GT(*shortest, length / kSteps * 0.998);
    EXPECT_LT(*longest, length / kSteps * 1.002);
}

TEST_F(SplinePathTest, PassesThroughEveryControlPointInOrder) {
    SplinePath& path = MakePath(kCourse);
    // Starting below 0 lets the first point, at percent 0, pass the strict comparison.
    double last = -1;
    for (int i = 0; i < static_cast<int>(kCourse.size()); ++i) {
        SCOPED_TRACE(i);
        const double at = path.PointPercent(i);
        EXPECT_GT(at, last);
        last = at;
        ExpectVec(path.Evaluate(at).position, kCourse[static_cast<size_t>(i)]);
        // A control point is where two stretches meet, so the search may land on either side, but
        // both must lead to the same percent.
        EXPECT_NEAR(path.Project(kCourse[static_cast<size_t>(i)]), at, 1e-5);
    }
    // The ends are compared exactly, since callers may test for 0 and 1.
    EXPECT_EQ(path.PointPercent(0), 0);
    EXPECT_EQ(path.PointPercent(static_cast<int>(kCourse.size()) - 1), 1);
}

TEST_F(SplinePathTest, ProjectInvertsEvaluate) {
    SplinePath& path = MakePath(kCourse);
    // With the path moved and turned, Project has to account for the transform just as Evaluate
    // does, or the round trip fails.
    path.transform().SetPosition(Vec3(3, 1, -2));
    path.transform().SetRotation(EulerDegrees(Vec3(0, 30, 0)));
    // The values cover both ends, points just inside them and a close pair, 0.5 and 0.5004, that
    // must stay distinguishable.
    for (double p : {0.0, 0.013, 0.25, 0.5, 0.5004, 0.77, 0.999, 1.0}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(path.Project(path.Evaluate(p).position), p, 1e-5);
    }
}

TEST_F(SplinePathTest, ProjectFindsTheNearestPointOffThePath) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    // The nearest point is the foot of the perpendicular: (3, 0, 4) drops to z = 4, which is 0.4
    // of 10 m.
    EXPECT_NEAR(path.Project(Vec3(3, 0, 4)), 0.4, 1e-5);
    EXPECT_NEAR(path.Project(Vec3(0, -2, 7.5f)), 0.75, 1e-5);
    // Points beyond an end project to exactly that end, not to a percent outside 0..1.
    EXPECT_EQ(path.Project(Vec3(0, 0, -5)), 0);
    EXPECT_EQ(path.Project(Vec3(1, 0, 50)), 1);
}

// A long course that doubles back on itself: the nearest stretch is often far along the path
// from where the search starts, and often just past another stretch almost as near.
TEST_F(SplinePathTest, ProjectFindsTheNearestStretchOfAPathThatDoublesBack) {
    std::vector<Vec3> points;
    for (int i = 0; i < 12; ++i) {
        // Even points sit at z = 0 and odd ones at z = 60, with a point about halfway after each,
        // so neighbouring legs run in opposite directions only a few metres apart.
        const float z = static_cast<float>(i % 2 == 0 ? 0 : 60);
        points.push_back({static_cast<float>(i) * 3.0f, 0, z});
        points.push_back({static_cast<float>(i) * 3.0f + 1.5f, 0, z == 0 ? 30.0f : 30.5f});
    }
    SplinePath& path = MakePath(points);
    // The course is roughly 690 m long, so 20000 steps put the samples about 3.5 cm apart, close
    // enough to serve as the reference.
    constexpr int kFine = 20000;
    std::vector<Vec3> fine;
    for (int i = 0; i <= kFine; ++i) fine.push_back(path.Evaluate(static_cast<double>(i) / kFine).position);
    for (float x = -5; x <= 40; x += 2.3f)
        for (float z = -8; z <= 70; z += 3.7f) {
            // The course lies flat at y = 0, so a query at y = 1.5 is never on it.
            const Vec3 q(x, 1.5f, z);
            SCOPED_TRACE(testing::Message() << x << ", " << z);
            // Only distances are compared, not percents: a query midway between two legs can have
            // two equally good answers.
            float nearest = std::numeric_limits<float>::max();
            for (const Vec3& f : fine) nearest = std::min(nearest, glm::length(f - q));
            // The fine walk cuts corners at the bends, so it can only be a little farther.
            EXPECT_LE(glm::length(path.Evaluate(path.Project(q)).position - q), nearest + 1e-3f);
        }
}

TEST_F(SplinePathTest, FollowsItsObjectsTransform) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    Transform& tr = path.transform();
    tr.SetPosition(Vec3(100, 0, 0));
    tr.SetRotation(EulerDegrees(Vec3(0, 90, 0)));
    tr.SetLocalScale(Vec3(2));
    // Length is in world units, so scale 2 turns 10 into 20.
    EXPECT_NEAR(path.Length(), 20, 1e-4);
    const SplineSample s = path.Evaluate(0.25);
    // A quarter of the scaled 20 m is 5 m, which the 90 degree turn lays along +x from x = 100.
    ExpectVec(s.position, Vec3(105, 0, 0));
    ExpectVec(s.forward, Vec3(1, 0, 0));
    ExpectVec(s.up, Vec3(0, 1, 0));
    ExpectVec(s.right, Vec3(0, 0, -1));
    EXPECT_DOUBLE_EQ(s.percent, 0.25);
    // Travel also takes a world distance: 5 of 20 m adds 0.25.
    EXPECT_NEAR(path.Travel(0.25, 5), 0.5, 1e-6);
}

// The path keeps its placement between samples: a move of the path or of a parent after a
// sample, once or twice before the next one, shows in the next sample.
TEST_F(SplinePathTest, FollowsMovesMadeBetweenSamples) {
    GameObject& parent = world.CreateObject("Course");
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    path.transform().SetParent(&parent.transform(), false);
    // This first sample matters: it gives the path a placement to remember, which the moves below
    // must make stale.
    ExpectVec(path.Evaluate(0.5).position, Vec3(0, 0, 5));
    EXPECT_NEAR(path.Length(), 10, 1e-4);

    parent.transform().SetPosition(Vec3(7, 0, 0));
    parent.transform().SetRotation(EulerDegrees(Vec3(0, 90, 0)));
    const SplineSample turned = path.Evaluate(0.5);
    // The middle is 5 m along the path, now turned to +x, so 7 + 5 = 12.
    ExpectVec(turned.position, Vec3(12, 0, 0));
    ExpectVec(turned.forward, Vec3(1, 0, 0));
    ExpectVec(turned.right, Vec3(0, 0, -1));

    // The path and then its parent change with no sample between; both must show, giving 5 * 3 =
    // 15 along x and the parent's height of 2.
    path.transform().SetLocalScale(Vec3(3));
    parent.transform().SetPosition(Vec3(0, 2, 0));
    EXPECT_NEAR(path.Length(), 30, 1e-4);
    ExpectVec(path.Evaluate(0.5).position, Vec3(15, 2, 0));
}

// Samples start their length search where the last one ended; the answer must not depend on
// what was asked before, however far the percent jumps.
TEST_F(SplinePathTest, SamplesDoNotDependOnEarlierOnes) {
    SplinePath& walked = MakePath(kCourse);
    // The order mixes tiny steps, a repeat, jumps back and values close to both ends, so a
    // remembered search position is often far from the right one.
    const std::vector<double> asked = {0.5, 0.5001, 0.51, 0.02, 0.97, 0.3, 0.3, 1e-9, 0.999999, 0.6};
    for (const double percent : asked) {
        SplinePath& fresh = MakePath(kCourse);
        const SplineSample a = walked.Evaluate(percent), b = fresh.Evaluate(percent);
        // Equality is exact: the path with a history must reach the same result as one sampled for
        // the first time, not merely a close one.
        EXPECT_EQ(a.position, b.position) << percent;
        EXPECT_EQ(a.forward, b.forward) << percent;
    }
}

TEST_F(SplinePathTest, FrameStaysSquareOnSlopes) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 5, 5}, {0, 5, 20}});
    for (double p : {0.1, 0.3, 0.6}) {
        const SplineSample s = path.Evaluate(p);
        EXPECT_NEAR(glm::length(s.forward), 1, 1e-5);
        EXPECT_NEAR(glm::dot(s.forward, s.up), 0, 1e-5);
        EXPECT_NEAR(glm::dot(s.forward, s.right), 0, 1e-5);
        // The path stays in the x = 0 plane, so right has to be +x however steep the slope; the
        // check on up.y rules out a frame rolled upside down.
        ExpectVec(s.right, Vec3(1, 0, 0));
        EXPECT_GT(s.up.y, 0);
    }
}

TEST_F(SplinePathTest, RebuildsWhenPointsOrClosingChange) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(path.Length(), 10, 1e-4);
    // The public vector is edited with no call to announce it, so the next Length must detect the
    // change itself. The chords add up to 20 and the curve between them is longer.
    path.points.push_back({10, 0, 10});
    EXPECT_GT(path.Length(), 20);
    const double open = path.Length();
    path.closed = true;
    // Closing adds a stretch from (10, 0, 10) back to the origin, at least 14.1 m in a straight
    // line.
    EXPECT_GT(path.Length(), open + 10);
    // On a closed path percent 1 is the first point again, not the last one listed.
    ExpectVec(path.Evaluate(1).position, Vec3(0, 0, 0));
    path.SetPoints({{0, 0, 0}, {0, 0, 3}});
    EXPECT_NEAR(path.Length(), 3, 1e-4);  // two points cannot close
}

TEST_F(SplinePathTest, TravelClampsOpenPathsAndWrapsClosedOnes) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    // 9 m plus 5 m passes the 10 m end, so the result is exactly 1.
    EXPECT_EQ(path.Travel(0.9, 5), 1);
    EXPECT_EQ(path.Travel(0.1, -5), 0);
    EXPECT_NEAR(path.Travel(0.1, 2.5f), 0.35, 1e-6);

    SplinePath& ring = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    ring.closed = true;
    const double quarter = ring.Length() / 4;
    // A quarter of the ring from 0.9 gives 1.15, which wraps to 0.15; going back from 0.1 gives
    // -0.15, which wraps to 0.85.
    EXPECT_NEAR(ring.Travel(0.9, static_cast<float>(quarter)), 0.15, 1e-6);
    EXPECT_NEAR(ring.Travel(0.1, -static_cast<float>(quarter)), 0.85, 1e-6);
    // Evaluate wraps too, so a percent above 1 is valid on a closed path.
    ExpectVec(ring.Evaluate(1.25).position, ring.Evaluate(0.25).position);
}

TEST_F(SplinePathTest, DegeneratePathsGiveFiniteSamples) {
    const std::vector<std::vector<Vec3>> cases = {
        {},
        {{1, 2, 3}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {5, 0, 5}},  // repeated point mid-path
        {{0, 0, 0}, {0, 10, 0}},                       // straight up, along the object's up
    };
    for (const auto& points : cases) {
        SCOPED_TRACE(points.size());
        SplinePath& path = MakePath(points);
        for (double p : {0.0, 0.4, 0.5, 1.0}) {
            const SplineSample s = path.Evaluate(p);
            for (const Vec3& v : {s.position, s.forward, s.up, s.right})
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            // Even where the points give no direction, forward and right must have length 1; a
            // zero vector normalised without a guard would give NaN.
            EXPECT_NEAR(glm::length(s.forward), 1, 1e-4);
            EXPECT_NEAR(glm::length(s.right), 1, 1e-4);
        }
        // Project must give a finite percent even for a path with no points.
        EXPECT_TRUE(std::isfinite(path.Project(Vec3(1, 1, 1))));
    }
    SplinePath& single = MakePath({{1, 2, 3}});
    ExpectVec(single.Evaluate(0.5).position, Vec3(1, 2, 3));
    EXPECT_EQ(single.Length(), 0);
}

}  // namespace
