// A skin piece keeps its authored offset from its bone however the bone, the zombie and the
// skin holder move, and grows with the bone and its sizer.

#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/scene/Transform.h"
#include "game/zombies/ZombieSkinPiece.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Builds a small hierarchy in one world, with a ragdoll bone, a sizer and a skin holder under a
// zombie and a skin piece under the holder, then runs it through a table of poses. After each pose
// one world step lets the piece catch up, and its world position, rotation and scale are compared
// with values worked out from the bone. The rows share the same objects, so each row sets every
// varying value afresh and nothing leaks from the row before.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(glm::length(a - b), 0, 1e-4f) << a.x << "," << a.y << "," << a.z;
}

TEST(ZombieSkinPiece, FollowsItsBoneWithTheAuthoredOffsetAndSize) {
    engine::World world;
    engine::GameObject& zombie = world.CreateObject("Zombie");
    engine::GameObject& ragdoll = world.CreateObject("Ragdoll");
    ragdoll.transform().SetParent(&zombie.transform());
    engine::GameObject& bone = world.CreateObject("Head");
    bone.transform().SetParent(&ragdoll.transform());
    engine::GameObject& sizer = world.CreateObject("AnimatedHead");
    sizer.transform().SetParent(&zombie.transform());
    engine::GameObject& holder = world.CreateObject("Skin");
    holder.transform().SetParent(&zombie.transform());
    // The holder is shifted and turned so that a piece merely riding on its parent would miss the
    // bone's pose.
    holder.transform().SetLocalPosition({0, 0.5f, 0});
    holder.transform().SetLocalEulerAngles({0, 30, 0});
    engine::GameObject& piece = world.CreateObject("HeadSkin");
    piece.transform().SetParent(&holder.transform(), false);
    const Vec3 offset(0.1f, 0.2f, 0);
    const Quat turn = engine::EulerDegrees({0, 0, 90});
    piece.transform().SetLocalPosition(offset);
    piece.transform().SetLocalRotation(turn);
    piece.transform().SetLocalScale(Vec3(0.5f));
    auto& skin = piece.AddComponent<game::ZombieSkinPiece>();
    skin.bone = &bone;
    skin.sizer = &sizer;

    struct Move {
        const char* label;
        Vec3 zombieAt, boneAt, boneTurn;
        float boneScale, sizerScale, zombieScale;
    };
    const Move moves[] = {
        {"bone moved", {0, 0, 0}, {0, 1.6f, 0}, {0, 0, 0}, 1, 1, 1},
        {"bone turned", {0, 0, 0}, {0.2f, 1.5f, 0.1f}, {20, 45, 0}, 1, 1, 1},
        {"zombie walked far", {40, 0, 250}, {0, 1.6f, 0}, {0, 90, 10}, 1, 1, 1},
        {"swollen head", {3, 0, 5}, {0, 1.6f, 0}, {0, 0, 0}, 1, 1.4f, 1},
        {"shrunk limb on a boss", {3, 0, 5}, {0, 1.6f, 0}, {0, 0, 0}, 0.1f, 1, 1.6f},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.label);
        zombie.transform().SetPosition(m.zombieAt);
        zombie.transform().SetLocalScale(Vec3(m.zombieScale));
        bone.transform().SetLocalPosition(m.boneAt);
        bone.transform().SetLocalEulerAngles(m.boneTurn);
        bone.transform().SetLocalScale(Vec3(m.boneScale));
        sizer.transform().SetLocalScale(Vec3(m.sizerScale));
        world.Step(1.0f / 60);

        const engine::Transform& b = bone.transform();
        const engine::Transform& p = piece.transform();
        ExpectNear(p.Position(), b.TransformPoint(offset));
        const Quat want = b.Rotation() * turn;
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // for a match.
        EXPECT_NEAR(std::abs(glm::dot(p.Rotation(), want)), 1, 1e-5f);
        // The zombie's scale enters once, through the bone's world scale, and the sizer adds only
        // its own local scale. The shrunk limb on a boss gives 0.5 * (0.1 * 1.6) * 1 = 0.08, the
        // swollen head 0.5 * 1 * 1.4 = 0.7.
        ExpectNear(p.LossyScale(), Vec3(0.5f) * b.LossyScale() * m.sizerScale);
    }
}

}  // namespace
