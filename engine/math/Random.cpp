/*
 * Expands a seed into four words of state and turns them into integers, floats, points and UUID
 * text. Each draw goes through NextUInt64, which advances that shared state, so adding, dropping
 * or reordering a draw changes what later callers get. Below and the two Inside methods retry
 * until a value fits, so they use a varying number of draws.
 */
#include "engine/math/Random.h"

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63: at 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr float kTwoTo24 = 16777216.0f;

}  // namespace

void Random::Reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : state_) word = SplitMix64(x);
    // An all-zero state would only ever yield zeros.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint64_t Random::NextUInt64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    // Saved before state_[1] changes below; the xor steps feed each other, so reordering them
    // gives a different sequence.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // Reject the top sliver that would make some remainders more likely than others.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    // With bound 10, limit ends in ...610 and the six values from there up are redrawn.
    do {
        x = NextUInt64();
    } while (x >= limit);
    return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting because INT_MIN to INT_MAX overflows int. Range(-2, 3) has span
    // 5, so offsets 0..4 give -2..2.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    // Dividing by 2^24 - 1 rather than 2^24 lets both 0 and 1 come out.
    return static_cast<float>(Next24()) / (kTwoTo24 - 1.0f);
}

float Random::Range(float min, float max) {
    const float t = Value();
    const float v = min + (max - min) * t;
    // Rounding may step a hair past a bound; keep the result inside them.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

bool Random::Chance(float p) {
    // Written negated so that NaN also returns false; neither early return uses up a draw.
    if (!(p > 0.0f)) return false;
    if (p >= 1.0f) return true;
    // Dividing by 2^24 keeps the quotient below 1: p = 0.25 accepts exactly 4194304 of the
    // 16777216 values.
    return static_cast<float>(Next24()) / kTwoTo24 < p;
}

Vec3 Random::InsideUnitSphere() {
    // Cube corners are redrawn; about 52% of points pass.
    for (;;) {
        const Vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.x * v.x + v.y * v.y + v.z * v.z <= 1.0f) return v;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
}

std::array<std::uint8_t, 16> Random::Uuid4Bytes() {
    std::array<std::uint8_t, 16> bytes{};
    for (int half = 0; half < 2; ++half) {
        std::uint64_t bits = NextUInt64();
        for (int i = 0; i < 8; ++i) {
            bytes[static_cast<size_t>(half * 8 + i)] = static_cast<std::uint8_t>(bits & 0xFF);
            // Low byte first, whatever the machine's byte order.
            bits >>= 8;
        }
    }
    // Only the high nibble is replaced: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return bytes;
}

std::string Random::Uuid4() {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto bytes = Uuid4Bytes();
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace engine
