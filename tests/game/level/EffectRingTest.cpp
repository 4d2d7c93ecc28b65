/*
 * Checks a ring of effect objects that are reused in turn. Each play moves the object at the index
 * to the given point, raised by 0.2, switches it on and moves the index on. The helper makes
 * objects that start switched off, so an active one has been played.
 */
#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "game/level/EffectRing.h"

namespace game {
namespace {

class EffectRingTest : public ::testing::Test {
protected:
    engine::GameObject& Effect(const char* name) {
        engine::GameObject& o = world.CreateObject(name);
        o.SetActive(false);
        return o;
    }
    static engine::Vec3 At(const engine::GameObject* o) { return o->transform().Position(); }

    engine::World world;
};

TEST_F(EffectRingTest, PlaysInTurnRaisedAboveThePointAndWraps) {
    EffectRing ring;
    ring.objects = {&Effect("A"), &Effect("B"), &Effect("C")};
    // Four plays on three elements use 0, 1, 2 and 0 again, which leaves the index at 1.
    const engine::Vec3 points[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 0}};
    for (const auto& p : points) ring.Play(p);

    EXPECT_EQ(ring.index, 1);
    EXPECT_EQ(At(ring.objects[0].Get()), engine::Vec3(4, 1.2f, 0)) << "element 0 served the fourth play";
    EXPECT_EQ(At(ring.objects[1].Get()), engine::Vec3(2, 0.2f, 0));
    EXPECT_EQ(At(ring.objects[2].Get()), engine::Vec3(3, 0.2f, 0));
    for (auto& o : ring.objects) EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(EffectRingTest, EdgeRingsNeitherCrashNorStall) {
    EffectRing empty;
    empty.Play({0, 0, 0});
    EXPECT_EQ(empty.index, 0);

    // Index out of range (scene-set) starts over; a destroyed element still takes its turn.
    EffectRing ring;
    engine::GameObject& gone = Effect("Gone");
    ring.objects = {&Effect("A"), &gone};
    ring.index = 7;
    ring.Play({0, 0, 0});
    EXPECT_TRUE(ring.objects[0]->ActiveSelf());
    EXPECT_EQ(ring.index, 1);
    world.Destroy(gone);
    // The step lets the destruction take effect before the ring reaches that element.
    world.Step(0.016f);
    ring.Play({0, 0, 0});
    EXPECT_EQ(ring.index, 0);
}

}  // namespace
}  // namespace game
