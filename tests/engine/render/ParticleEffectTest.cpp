/*
 * Runs a particle effect frame by frame in a small World and checks emission, motion, lifetime,
 * play state and repeatability. AddEffect builds an emitter with known settings and Seconds
 * advances the world in fixed steps, so the expected counts follow from rate times time. The last
 * two tests compare whole runs with each other: equal seeds against a different one, and a world
 * that draws against one that does not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleEffect.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

// Runs whole frames, rounding to the nearest: 0.55 s is 33 steps. The cast truncates, so the added
// 0.5 keeps a quotient such as 32.9999 from losing a frame.
void Seconds(World& world, float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world.Step(kDt);
}

// The emitter stands away from the origin so that start positions can be checked against its
// transform. The fields must be set before the first step.
ParticleEffect& AddEffect(World& world, bool playOnAwake = false) {
    GameObject& obj = world.CreateObject("Sparks");
    obj.transform().SetPosition({1, 2, 3});
    auto& fx = obj.AddComponent<ParticleEffect>();
    fx.playOnAwake = playOnAwake;
    fx.startLifetime = 1;
    fx.startSpeed = 2;
    fx.coneAngle = 30;
    fx.maxParticles = 50;
    return fx;
}

TEST(ParticleEffect, EmittedParticlesMoveOutAndDieAtTheirLifetime) {
    World world;
    ParticleEffect& fx = AddEffect(world);
    fx.Emit(20);
    ASSERT_EQ(fx.ParticleCount(), 20);
    EXPECT_FALSE(fx.IsPlaying()) << "emitting by hand does not start the effect";
    for (const Particle& p : fx.Particles()) {
        EXPECT_EQ(p.position, Vec3(1, 2, 3));
        EXPECT_NEAR(glm::length(p.velocity), 2, 1e-4f);
        // Inside the 30 degree cone around Forward (+z).
        EXPECT_GE(p.velocity.z / 2, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
    fx.Emit(100);
    EXPECT_EQ(fx.ParticleCount(), 50) << "capped at maxParticles";

    Seconds(world, 0.5f);
    EXPECT_EQ(fx.ParticleCount(), 50);
    for (const Particle& p : fx.Particles()) {
        EXPECT_NEAR(p.age, 0.5f, 1e-3f);
        // Speed 2 for 0.5 s covers a distance of 1.
        EXPECT_NEAR(glm::length(p.position - Vec3(1, 2, 3)), 1, 1e-3f);
    }
    // This brings the age to 1.05 s, just past the lifetime of 1.
    Seconds(world, 0.55f);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(fx.IsAlive());
}

TEST(ParticleEffect, PlayEmitsAtTheRateUntilStoppedOrDone) {
    World world;
    ParticleEffect& fx = AddEffect(world, true);
    fx.emissionRate = 30;
    fx.gravityModifier = 1;
    Seconds(world, 0.5f);
    EXPECT_TRUE(fx.IsPlaying()) << "plays on awake";
    // 30 a second for 0.5 s makes 15; the tolerance of one leaves room for how the frames fall.
    EXPECT_NEAR(fx.ParticleCount(), 15, 1);
    EXPECT_LT(fx.Particles().front().velocity.y, -4) << "gravity pulls down";

    // Stop ends emission, but the particles already out live on, so the effect is still alive
    // after it.
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    const int before = fx.ParticleCount();
    world.Step(kDt);
    EXPECT_LE(fx.ParticleCount(), before) << "no new particles";
    EXPECT_TRUE(fx.IsAlive());
    Seconds(world, 1.1f);
    EXPECT_EQ(fx.ParticleCount(), 0);

    // A cycle that does not loop emits for its duration, then ends once its particles die.
    fx.loop = false;
    fx.duration = 0.5f;
    fx.Play();
    Seconds(world, 1);
    // Emission ended at 0.5 s, after about 15 particles, yet the effect counts as playing while
    // some of them live.
    EXPECT_FALSE(fx.IsEmitting());
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_NEAR(fx.ParticleCount(), 15, 1);
    // 1.6 s after Play is past 0.5 + 1 = 1.5 s, when the last particle dies.
    Seconds(world, 0.6f);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());

    fx.Play();
    Seconds(world, 0.2f);
    fx.Clear();
    EXPECT_EQ(fx.ParticleCount(), 0);
    fx.gameObject().SetActive(false);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST(ParticleEffect, SameSeedSameParticles) {
    // A fresh World for each run leaves the seed as the sole difference, and positions are
    // compared exactly.
    auto run = [](unsigned long long seed) {
        WorldConfig config;
        config.seed = seed;
        World world(config);
        ParticleEffect& fx = AddEffect(world, true);
        Seconds(world, 0.5f);
        std::vector<Vec3> out;
        for (const Particle& p : fx.Particles()) out.push_back(p.position);
        return out;
    };
    const auto a = run(7);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
}

// A world that draws nothing skips moving particles, and nothing a game rule can see changes:
// how many live, when a one-shot switches itself off, and the random numbers drawn after.
TEST(ParticleEffect, AWorldThatDrawsNothingAgesThemAlike) {
    struct Seen {
        std::vector<int> counts;
        // Stays -1 if the object is still active when the run ends.
        int offAtFrame = -1;
        float nextRandom = 0;
        bool operator==(const Seen&) const = default;
    };
    auto run = [](bool nothingDrawn, bool loop) {
        WorldConfig config;
        config.seed = 3;
        config.nothingDrawn = nothingDrawn;
        World world(config);
        ParticleEffect& fx = AddEffect(world, true);
        fx.loop = loop;
        fx.duration = 0.7f;
        // 40 a second living 0.45 s would keep about 18 alive, well over the cap of 12.
        fx.emissionRate = 40;
        fx.startLifetime = 0.45f;
        fx.maxParticles = 12;  // full at times, so deaths decide what is emitted
        fx.deactivateWhenDone = true;
        Seen seen;
        // 120 frames are 2 s; the one shot is over by about 0.7 + 0.45 = 1.15 s, inside the run.
        for (int frame = 0; frame < 120; ++frame) {
            world.Step(kDt);
            seen.counts.push_back(fx.ParticleCount());
            if (seen.offAtFrame < 0 && !fx.gameObject().ActiveSelf()) seen.offAtFrame = frame;
        }
        // Drawn last, so a run that used up a different number of random values would be expected
        // to differ here.
        seen.nextRandom = world.random().Value();
        return seen;
    };
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "one shot");
        const Seen drawn = run(false, loop);
        EXPECT_EQ(run(true, loop), drawn);
        // Keeps the comparison meaningful: the one shot must really switch off during the run, and
        // the loop must not.
        EXPECT_EQ(drawn.offAtFrame >= 0, !loop);
    }
}

}  // namespace
