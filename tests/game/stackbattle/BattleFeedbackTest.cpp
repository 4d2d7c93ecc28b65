// What a battle shows the player as it goes: a hit that counts flashes the obstacle and squeezes
// its number, and the squad crossing a framing zone eases the camera to the zone's framing.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text3D.h"
#include "game/camera/CameraMovement.h"
#include "game/stackbattle/CameraFramingZone.h"
#include "game/stackbattle/ObstacleCollider.h"
#include "tests/game/stackbattle/BossTestWorld.h"

namespace {

using Json = nlohmann::json;
using test::BossWorld;

// Two small boss-battle worlds check what the player sees by calling TriggerEnter on a component
// by hand and then stepping the clock, so no real contact has to happen. Each test first sends in
// a collider that must have no effect, then the one that must, which proves the filter as well as
// the effect. Child looks only at direct children, by exact name, and gives a borrowed pointer or
// null, so a caller asserts on it before use.
engine::GameObject* Child(engine::GameObject& o, const std::string& name) {
    for (const auto& child : o.Children())
        if (child->Name() == name) return child.get();
    return nullptr;
}

TEST(HitFlash, ABulletThatCountsFlashesTheBlockAndSqueezesItsNumberForAMoment) {
    BossWorld w;
    w.StartGame();
    engine::GameObject& block = w.Add({{"name", "Block"}, {"instance", "Stack/Block"},
                                       {"transform", {{"position", {2, 0.8, 20}}}},
                                       {"set", {{"ObstacleCollider", {{"index", 5}}}}}});
    engine::GameObject* flash = Child(block, "Flash");
    engine::GameObject* number = Child(block, "Label");
    ASSERT_TRUE(flash && number);
    // The resting scale is read before any contact because both later size checks are relative to
    // it.
    const engine::Vec3 rest = number->transform().LocalScale();
    EXPECT_FALSE(flash->ActiveSelf());

    // A hand brushing the block wears nothing down and shows nothing.
    block.GetComponent<game::ObstacleCollider>()->TriggerEnter(BossWorld::ColliderOf(w.Find("Squad/LeftHand")));
    w.Seconds(0.02f);
    EXPECT_FALSE(flash->ActiveSelf());

    block.GetComponent<game::ObstacleCollider>()->TriggerEnter(w.Bullet());
    // The clock has not moved since the bullet entered, so the flash and the squeeze must both
    // start inside TriggerEnter itself.
    EXPECT_TRUE(flash->ActiveSelf());
    EXPECT_LT(number->transform().LocalScale().x, rest.x * 0.8f);
    w.Seconds(0.3f);
    EXPECT_FALSE(flash->ActiveSelf()) << "the flash is over within a tenth of a second";
    EXPECT_NEAR(number->transform().LocalScale().x, rest.x, 1e-4f) << "each squeeze lets go to the resting size";
}

TEST(CameraFramingZone, TheSquadEnteringEasesTheCameraToTheZonesFraming) {
    BossWorld w;
    engine::GameObject& lens = w.Add({{"name", "Lens"}, {"components", {{{"type", "Camera"}, {"fieldOfView", 60}}}}});
    // The offset and rotation are read from the rig, but the field of view from this child's
    // Camera component, so the blend has to reach both objects.
    lens.transform().SetParent(&w.Camera().transform(), false);
    engine::GameObject& squad = w.Find("Squad");
    squad.SetTag("Player");
    squad.AddComponent<engine::BoxCollider>();
    engine::GameObject& zone = w.Add({{"name", "Zone"},
                                      {"components", {{{"type", "CameraFramingZone"},
                                                       {"offset", {0, 9, -11}},
                                                       {"rotation", {30, 0, 0}},
                                                       {"fieldOfView", 50},
                                                       {"blendTime", 1}}}}});
    auto& framing = *zone.GetComponent<game::CameraFramingZone>();
    engine::GameObject& stranger = w.Add({{"name", "Stranger"}, {"components", {{{"type", "BoxCollider"}}}}});
    framing.TriggerEnter(BossWorld::ColliderOf(stranger));
    // This wait is longer than the one-second blend, so a blend started by the stranger would have
    // finished and moved y from 0 to 9.
    w.Seconds(1.2f);
    EXPECT_FLOAT_EQ(w.Camera().ofset.y, 0) << "only the squad frames the camera";

    framing.TriggerEnter(BossWorld::ColliderOf(squad));
    // Halfway through the blend y must lie well between 0 and 9; the loose bounds leave the easing
    // curve free to change.
    w.Seconds(0.5f);
    EXPECT_GT(w.Camera().ofset.y, 0.5f);
    EXPECT_LT(w.Camera().ofset.y, 8.5f) << "it eases rather than jumps";
    // Together the waits make 1.2 seconds, past the blend time of 1, so the zone's values must be
    // reached closely.
    w.Seconds(0.7f);
    EXPECT_NEAR(w.Camera().ofset.y, 9, 1e-3f);
    EXPECT_NEAR(w.Camera().ofset.z, -11, 1e-3f);
    EXPECT_NEAR(w.Camera().transform().EulerAngles().x, 30, 0.05f);
    EXPECT_NEAR(lens.GetComponent<engine::Camera>()->fieldOfView, 50, 1e-3f);
}

}  // namespace
