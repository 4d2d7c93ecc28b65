// What a player sees of zombies and weapons: the pips over a boss, the dark disc under a zombie
// and the blast a weapon's shot sends at its target.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieDamageController.h"
#include "game/zombies/ZombieHealthBar.h"
#include "game/zombies/ZombieShadow.h"
#include "game/zombies/ZombieWeapon.h"
#include "tests/game/player/RunnerTestWorld.h"

namespace {

using game::ZombieController;

// Drives a health bar, a shadow and a weapon inside a headless level by setting up objects,
// stepping frames and reading the scene afterwards. The fixture hands the runner to the manager
// and puts the level root at the origin before a test body runs. What is tested reacts during a
// frame, so a change such as a blow or a moved body is followed by a step of the level before the
// result is read.
class ZombieFeedback : public ::testing::Test {
protected:
    ZombieFeedback() {
        level.manager->_zuvoPlayerController = level.runner;
        level.root->transform().SetPosition({0, 0, 0});
    }

    // A boss of the real template with this much health, awake at this spot.
    ZombieController* Boss(float health, const engine::Vec3& at) {
        // Mechanism, boss flag and both health values are written before the object is switched
        // on, so its first active frame already works with them.
        engine::GameObject* root = level.world.assets().InstantiateTemplate("ZombieBoss");
        EXPECT_NE(root, nullptr);
        auto* zombie = root->GetComponent<ZombieController>();
        zombie->boss = true;
        zombie->_zombieMechanismBehaviour = game::ZombieMechanismBehaviour::Follow;
        zombie->_health = zombie->_healthStarted = health;
        root->transform().SetPosition(at);
        root->SetActive(true);
        level.Frames(1);
        return zombie;
    }

    test::RunnerTestWorld level;
};

// Counts by each pip's own flag, not by whether the bar above it is on, so a hidden bar has to be
// checked separately.
int PipsShown(const game::ZombieHealthBar& bar) {
    int shown = 0;
    for (const auto& pip : bar.pips) shown += pip->ActiveSelf() ? 1 : 0;
    return shown;
}

TEST_F(ZombieFeedback, ABossBarShowsOnePipPerBlowLeftAndGoesWhenTheBossFalls) {
    // A blow costs a boss 1.5 health, so 6 health gives 6 / 1.5 = 4 pips.
    ZombieController* boss = Boss(6, {0, 0, 12});  // four blows
    auto* bar = boss->gameObject().GetComponentInChildren<game::ZombieHealthBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(PipsShown(*bar), 4);
    // The row is centred over the boss.
    EXPECT_NEAR(bar->pips[0]->transform().LocalPosition().x, -bar->pips[3]->transform().LocalPosition().x, 1e-5f);
    for (int left : {3, 2, 1}) {
        boss->Blow(true);
        level.Frames(1);
        EXPECT_EQ(PipsShown(*bar), left);
    }
    boss->Blow(true);
    level.Frames(1);
    ASSERT_TRUE(boss->IsDead());
    // The last blow switches off the bar's whole object; the state of its pips no longer matters.
    EXPECT_FALSE(bar->gameObject().ActiveSelf());
}

TEST_F(ZombieFeedback, AShadowLiesUnderTheBodyAtItsFeetAndShrinksAsTheBodyFliesUp) {
    engine::GameObject& feet = level.world.CreateObject("Zombie");
    engine::GameObject& body = level.world.CreateObject("Pelvis", &feet);
    engine::GameObject& disc = level.world.CreateObject("Shadow", &feet);
    disc.transform().SetLocalScale({1, 0.005f, 1});
    auto& shadow = disc.AddComponent<game::ZombieShadow>();
    shadow.body = &body;
    shadow.ground = &feet;
    feet.transform().SetPosition({0, 0.5f, 0});
    feet.transform().SetLocalScale(engine::Vec3(1.6f));  // a boss: its rest height grows with it

    struct Case {
        engine::Vec3 body;  // world position
        float size;
    };
    // With the feet at 0.5 and scale 1.6, the rest height is 0.5 + 0.95 * 1.6 = 2.02 and gives
    // full size. The second body, at 4.42, is 1.5 scaled units above rest and gives half size. The
    // third is far higher and stops at the smallest size, 0.35.
    const Case cases[] = {{{1, 0.5f + 0.95f * 1.6f, 2}, 1},
                          {{-1, 0.5f + (0.95f + 1.5f) * 1.6f, 5}, 0.5f},
                          {{0, 30, 9}, 0.35f}};
    for (const Case& c : cases) {
        body.transform().SetPosition(c.body);
        level.Frames(1);
        const engine::Vec3 at = disc.transform().Position();
        EXPECT_NEAR(at.x, c.body.x, 1e-4f);
        EXPECT_NEAR(at.z, c.body.z, 1e-4f);
        // The disc takes x and z from the body but its height from the feet: 0.5 + 0.03 * 1.6 =
        // 0.548, however high the body is.
        EXPECT_NEAR(at.y, 0.5f + 0.03f * 1.6f, 1e-4f);
        EXPECT_NEAR(disc.transform().LocalScale().x, c.size, 1e-4f) << "body at height " << c.body.y;
    }
}

// A shot shows only when it finds someone, streaming at that one; a blower's last blow breaks a
// boss into its own head and arms.
TEST_F(ZombieFeedback, AWeaponShotStreamsItsBlastAtTheZombieItFinds) {
    engine::GameObject& lying = level.world.CreateObject("Blower");
    lying.transform().SetPosition({0, 1, 0});
    auto& weapon = lying.AddComponent<game::ZombieWeapon>();
    engine::GameObject& pad = level.world.CreateObject("Pad", &lying);
    auto& blast = level.world.CreateObject("Blast", &lying).AddComponent<engine::ParticleEffect>();
    // Neither starting by itself nor looping, the blast can be found playing only because a shot
    // started it.
    blast.playOnAwake = false;
    blast.loop = false;
    blast.duration = 0.1f;
    weapon.blast = &blast;
    weapon.pad = &pad;
    auto* hands = level.runner->GetComponent<engine::Collider>();
    ASSERT_NE(hands, nullptr);
    // Called by hand with the runner's collider, so the pickup needs no real overlap.
    weapon.TriggerEnter(*hands);
    level.Frames(3);
    EXPECT_FALSE(pad.ActiveSelf());
    EXPECT_FALSE(blast.IsPlaying()) << "nobody in reach";

    const engine::Vec3 runner = level.runner->transform().Position();
    // 1.5 health is a single blow. Standing 2 to the side and 5 ahead of the runner, the boss
    // makes a blast that merely points straight ahead fail: that direction scores about 5 / 5.39 =
    // 0.93 against the 0.99 wanted below.
    ZombieController* boss = Boss(1.5f, runner + engine::Vec3(2, 0, 5));
    // Stops on the frame of the death, because the blast lasts just 0.1 seconds and must still be
    // playing when it is checked.
    for (int frame = 0; frame < 20 && !boss->IsDead(); ++frame) level.Frames(1);  // the next shot
    ASSERT_TRUE(boss->IsDead());
    EXPECT_TRUE(blast.IsPlaying());
    const engine::Vec3 toBoss = glm::normalize(boss->transform().Position() + engine::Vec3(0, 1.2f, 0) -
                                               blast.transform().Position());
    EXPECT_GT(glm::dot(blast.transform().Forward(), toBoss), 0.99f);
    game::ZombieDamageController& damage = *boss->_damageController;
    EXPECT_TRUE(damage._headPart->ActiveSelf());
    EXPECT_TRUE(damage._leftArmParts[0]->ActiveSelf());
    EXPECT_TRUE(damage._rightArmParts[0]->ActiveSelf());
}

}  // namespace
