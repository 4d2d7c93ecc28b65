/*
 * Checks a seeded random generator: equal seeds give equal sequences, ranges keep to their bounds,
 * and points, shuffles and version 4 UUIDs have the right form. Seeds are fixed, so even the
 * statistical checks give the same result on each run. Drawing moves the generator's state on,
 * which is why the comparisons use two generators with one seed and make the same calls in the
 * same order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.h"

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameSequenceOnEveryPlatform) {
    // Pinned outputs: a change here breaks replays recorded with older builds.
    Random r(42);
    EXPECT_EQ(r.NextUInt64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(r.NextUInt64(), 0x6104d9866d113a7eull);
    EXPECT_EQ(r.NextUInt64(), 0xae17533239e499a1ull);

    Random seven(7);
    std::vector<int> draws;
    // Pins the step from raw output to a bounded integer as well. The upper bound is exclusive, so
    // the draws lie in 0 to 9.
    for (int i = 0; i < 5; ++i) draws.push_back(seven.Range(0, 10));
    EXPECT_EQ(draws, (std::vector<int>{4, 4, 8, 4, 4}));
}

TEST(RandomTest, SequencesRepeatPerSeedAndReseedRestarts) {
    // Mixes five kinds of draw so that one comparison covers them all, 250 values per call. It
    // takes the generator by reference, so a second call goes on from where the first stopped
    // unless the generator is reseeded.
    auto draw = [](Random& r) {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(r.Range(-5, 5));
            out.push_back(r.Range(0.0f, 3.0f));
            out.push_back(r.Chance(0.3f));
            out.push_back(r.InsideUnitSphere().y);
            out.push_back(r.InsideUnitCircle().x);
        }
        return out;
    };
    Random a(123), b(123), c(124);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    a.Reseed(123);
    EXPECT_EQ(first, draw(a));

    // Seed 0 is a valid seed, not a stuck generator.
    Random zero(0);
    EXPECT_NE(zero.NextUInt64(), zero.NextUInt64());
}

TEST(RandomTest, IntRangeStaysInBounds) {
    struct Case {
        int min, max;
    } cases[] = {
        {0, 1}, {0, 2}, {-3, 3}, {5, 6}, {-10, -7}, {0, 1000003}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX},
    };
    Random r(9);
    for (const auto& c : cases) {
        // Start the wrong way round so that the first draw sets both.
        int lo = INT_MAX, hi = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Widened first because INT_MAX - INT_MIN doesn't fit an int. Only spans of up to 6 are
        // held to reaching both ends; 2000 draws could hardly do so for 0 to 1000003.
        if (static_cast<long long>(c.max) - c.min <= 6) {
            EXPECT_EQ(lo, c.min) << "every value of a small range comes up";
            EXPECT_EQ(hi, c.max - 1);
        }
    }
}

// A range is empty when max is not above min. The result is then min, even if that is the larger
// number: {5, 2} gives 5. The second generator has the same seed and is never used for a range, so
// equal next outputs show that no draw was taken.
TEST(RandomTest, EmptyIntRangeReturnsMinWithoutDrawing) {
    struct Case {
        int min, max;
    } cases[] = {{0, 0}, {5, 5}, {5, 2}, {-1, -4}, {INT_MAX, INT_MIN}};
    for (const auto& c : cases) {
        Random r(1), untouched(1);
        EXPECT_EQ(r.Range(c.min, c.max), c.min);
        EXPECT_EQ(r.NextUInt64(), untouched.NextUInt64()) << "an empty range must not consume a draw";
    }
}

TEST(RandomTest, FloatRangeIsInclusiveInEitherOrder) {
    struct Case {
        float min, max;
    } cases[] = {{0, 1}, {-2.5f, 2.5f}, {3, 3}, {10, -10}, {1e-6f, 2e-6f}, {-1e30f, 1e30f}};
    Random r(5);
    for (const auto& c : cases) {
        // Bounds may come reversed: {10, -10} must give values from -10 to 10.
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            const float v = r.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, ChanceExtremesAreCertain) {
    Random r(3);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(r.Chance(0.0f));
        ASSERT_FALSE(r.Chance(-1.0f));
        ASSERT_TRUE(r.Chance(1.0f));
        hits += r.Chance(0.25f);
    }
    // About 2500 hits are expected with a standard deviation near 43, so the allowed 200 either
    // way is more than four deviations.
    EXPECT_NEAR(hits / 10000.0, 0.25, 0.02);
}

TEST(RandomTest, PointsLieInsideUnitShapesAndSpreadOut) {
    Random r(11);
    // Starts with the corners swapped so that the first point already pulls both in.
    Vec3 sphereMin(1), sphereMax(-1);
    for (int i = 0; i < 5000; ++i) {
        const Vec3 p = r.InsideUnitSphere();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        sphereMin = glm::min(sphereMin, p);
        sphereMax = glm::max(sphereMax, p);
        const Vec2 q = r.InsideUnitCircle();
        ASSERT_LE(glm::dot(q, q), 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // If points are spread evenly, the cap beyond 0.9 holds about 0.7 percent of the sphere,
        // some 36 of 5000 points. Points bunched at the centre would fail here.
        EXPECT_LT(sphereMin[axis], -0.9f);
        EXPECT_GT(sphereMax[axis], 0.9f);
    }
}

TEST(RandomTest, ShuffleIsADeterministicPermutation) {
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    auto a = items, b = items;
    Random ra(77), rb(77);
    ra.Shuffle(a);
    rb.Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, items);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), items.begin()));

    // Lists with nothing to swap must come through unchanged.
    std::vector<int> empty, one{9};
    ra.Shuffle(empty);
    ra.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lowercase hex, y one of 8 9 a b.
bool IsUuid4(const std::string& id) {
    // Checked first, because the fixed positions read below need all 36 characters.
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

TEST(RandomTest, Uuid4HasVersionAndVariant) {
    // Each sample breaks one rule: no text, version 1, variant digit c, upper case, and a missing
    // dash made up for at the end so that the length is still 36.
    for (const char* bad :
         {"", "123e4567-e89b-12d3-a456-426614174000", "123e4567-e89b-42d3-c456-426614174000",
          "123E4567-E89B-42D3-A456-426614174000", "123e4567e89b-42d3-a456-426614174000-"})
        EXPECT_FALSE(IsUuid4(bad)) << bad;
    EXPECT_TRUE(IsUuid4("123e4567-e89b-42d3-a456-426614174000"));

    Random r(2024);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = r.Uuid4();
        ASSERT_TRUE(IsUuid4(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);

    const auto bytes = r.Uuid4Bytes();
    // The version is the high half of byte 6. The variant is the top two bits of byte 8, which
    // must be 10; that is why the text form has 8, 9, a or b there.
    EXPECT_EQ(bytes[6] >> 4, 4);
    EXPECT_EQ(bytes[8] & 0xC0, 0x80);
}

}  // namespace
}  // namespace engine
