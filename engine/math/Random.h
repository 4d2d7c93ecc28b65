#pragma once
// The one seeded source behind every random draw of a run. Generator and distributions are our
// own (xoshiro256** seeded through splitmix64), so a seed gives the same sequence with every
// compiler and standard library, and a recorded run replays exactly.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/Types.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed) { Reseed(seed); }

    // Restarts the sequence as if freshly built with this seed.
    void Reseed(std::uint64_t seed);

    // Raw 64 random bits; every other draw is built from these.
    std::uint64_t NextUInt64();

    // Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when the range
    // is empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    // Uniform between min and max, both included; the order of the bounds does not matter.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();
    // True with probability p; never for p <= 0, always for p >= 1.
    bool Chance(float p);
    // Uniform inside (or on) the unit sphere / unit circle.
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();

    // Fisher-Yates over any random-access container (vector, array, ...).
    template <class Container>
    void Shuffle(Container& items) {
        const auto n = static_cast<long long>(items.size());
        for (long long i = n - 1; i > 0; --i) {
            const auto j = static_cast<long long>(Below(static_cast<std::uint64_t>(i) + 1));
            if (j != i) {
                using std::swap;
                swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
            }
        }
    }

    // A random (version 4, RFC 4122 variant) UUID: raw bytes, or "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"
    // in lowercase hex.
    std::array<std::uint8_t, 16> Uuid4Bytes();
    std::string Uuid4();

private:
    // Uniform in [0, bound), bound > 0.
    std::uint64_t Below(std::uint64_t bound);
    // 24 random bits: exactly the precision of a float mantissa.
    std::uint32_t Next24() { return static_cast<std::uint32_t>(NextUInt64() >> 40); }

    std::uint64_t state_[4];
};

}  // namespace engine
