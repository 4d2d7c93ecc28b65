// Zombies on a headless course with the real runner and zombie templates: noticing, chasing and
// eating the runner, the kill operations, a boss worn down by blows, armour and limbs coming
// off, and the watcher that fires when a group is dead.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/HapticsOutput.h"
#include "engine/services/Services.h"
#include "game/audio/VibrationController.h"
#include "game/effects/MoveSinCos.h"
#include "game/level/GameManager.h"
#include "game/scripting/EventingScript.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/zombies/StaticZombieSetup.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieDamageController.h"
#include "game/zombies/ZombieTally.h"
#include "game/zombies/ZombieWeapon.h"
#include "game/zombies/ZombiesDiedCallbackEvent.h"
#include "tests/game/player/RunnerTestWorld.h"

namespace {

using game::TargetBodyPart;
using game::ZombieController;
using game::ZombieMechanismBehaviour;
using game::ZombieState;

// Runs zombies made from the real templates against the runner on a headless course. A test
// usually spawns a zombie, lets the runner count as steered if it should be noticed, then either
// steps frames so the zombie acts by itself or calls one of its operations directly. Results are
// read from the zombie's state, the manager's counters, the tally and the log. The fixture joins
// runner and manager first, since noticing and failing the run go through them.
class Zombies : public ::testing::Test {
protected:
    Zombies() {
        level.manager->_zuvoPlayerController = level.runner;
        level.root->transform().SetPosition({0, 0, 0});
    }

    // A zombie standing this far in front of the runner (and this high), active from now on.
    ZombieController* Spawn(float ahead, float height = 0,
                            ZombieMechanismBehaviour mechanism = ZombieMechanismBehaviour::Follow,
                            const char* kind = "Zombie") {
        engine::GameObject* root = level.world.assets().InstantiateTemplate(kind);
        EXPECT_NE(root, nullptr);
        auto* zombie = root->GetComponent<ZombieController>();
        // Chosen before the zombie is switched on, because one whose mechanism is still Random
        // ignores a killing blow.
        zombie->_zombieMechanismBehaviour = mechanism;
        // 50 health outlasts a light hit, so a test that wants a boss near its end lowers _health
        // afterwards; _healthStarted then stays at 50.
        zombie->_health = zombie->_healthStarted = 50;
        root->transform().SetPosition({0, height, ahead});
        root->SetActive(true);
        level.Frames(1);
        return zombie;
    }

    // Opens the condition for being noticed. Nothing here closes it again, so zombies spawned
    // later in the same test can see the runner at once.
    void Steered() { level.manager->_playerInput = true; }
    // Matches whole lines exactly over everything logged so far, so counts add up through a test
    // instead of starting again at each step.
    int LogCount(const std::string& line) {
        const auto& lines = level.log().Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    game::ZombieTally& Tally() { return game::ZombieTally::Of(*level.manager); }

    test::RunnerTestWorld level;
};

// Noticing and eating --------------------------------------------------------------------------

TEST_F(Zombies, NeverNoticesARunnerWhoHasNotSteeredHoweverClose) {
    // Half a unit is well inside the distance at which a steered runner is bitten, so the missing
    // steering alone keeps this zombie idle.
    ZombieController* zombie = Spawn(0.5f);
    level.Frames(30);
    EXPECT_EQ(zombie->_zombieState, ZombieState::idle);
    EXPECT_FALSE(level.runner->stopCharacter);
}

TEST_F(Zombies, SeesAndReachesTheRunnerFromALedgeBecauseHeightDoesNotCount) {
    // 3.5 ahead and 6 up is nearly 7 in a straight line, farther than the 4.5 at which a zombie on
    // the ground sees nothing. It is noticed because the height is left out.
    ZombieController* zombie = Spawn(3.5f, 6);
    Steered();
    level.Frames(1);
    EXPECT_EQ(zombie->_zombieState, ZombieState::Following);
    EXPECT_EQ(zombie->_targetTransform.Get(), &level.runner->gameObject());
    // Again 6 up, but 1.2 along the ground, which is close enough to bite.
    zombie->transform().SetPosition({0, 6, 1.2f});
    level.Frames(1);
    EXPECT_EQ(zombie->_zombieState, ZombieState::Hit);
}

TEST_F(Zombies, OutOfSightRangeItKeepsWaiting) {
    // One unit beyond the 3.5 at which the ledge zombie notices the runner, so the edge of sight
    // lies between the two.
    ZombieController* zombie = Spawn(4.5f);
    Steered();
    level.Frames(5);
    EXPECT_EQ(zombie->_zombieState, ZombieState::idle);
}

TEST_F(Zombies, AZombieInBiteRangeStopsTheRunnerAndItsBiteFailsTheRunAsEaten) {
    ZombieController* zombie = Spawn(1.0f);
    // Switched on first, so that finding it off below shows that the zombie stopped the camera's
    // follower and not that it was never running.
    level.follower->follow = true;
    Steered();
    level.Frames(1);
    // Seen this frame, reached the next.
    level.Frames(1);
    ASSERT_EQ(zombie->_zombieState, ZombieState::Hit);
    EXPECT_TRUE(level.runner->stopCharacter);
    EXPECT_FALSE(level.follower->follow);

    // Calls the bite directly instead of waiting for the animation to reach it.
    zombie->Hit();
    EXPECT_EQ(zombie->_zombieState, ZombieState::Dancing);
    EXPECT_TRUE(level.runner->gameEnded);
    EXPECT_EQ(level.manager->endCause, "eaten");
    // A second bite from the dance does nothing more.
    zombie->Hit();
    EXPECT_EQ(zombie->_zombieState, ZombieState::Dancing);
    // The line is logged on each call, also on the one that changes nothing, so it counts bites
    // tried and not runs failed.
    EXPECT_EQ(LogCount("Hittt"), 2);
}

// What a device would feel.
class FeltHaptics : public engine::HapticsOutput {
public:
    void Play(const engine::HapticRequest& request) override { felt.push_back(request); }
    // Other presets are left out, so the tests count bite warnings alone, whatever else buzzes in
    // the meantime.
    int Warnings() const {
        return static_cast<int>(std::count_if(felt.begin(), felt.end(), [](const engine::HapticRequest& r) {
            return r.preset == engine::HapticPreset::Warning;
        }));
    }
    std::vector<engine::HapticRequest> felt;
};

TEST_F(Zombies, TwoZombiesBitingInTheSameFrameBuzzOnceAndALaterBiteBuzzesAgain) {
    // Shared with the haptics service, so the test can still read what was felt after handing the
    // device over.
    auto device = std::make_shared<FeltHaptics>();
    level.world.services().haptics().SetOutput(device);
    // A buzz travels from the manager through this prefab to its vibration controller and on to
    // the device, so the chain has to be joined before the first bite.
    engine::GameObject& context = level.world.CreateObject("ZuvoPrefab");
    auto& prefab = context.AddComponent<game::ZuvoPrefab>();
    prefab.vibrationController = &context.AddComponent<game::VibrationController>();
    level.manager->_zuvoPrefab = &prefab;

    // Side by side at the same distance: they see, reach and bite the runner together.
    ZombieController* left = Spawn(2.5f);
    ZombieController* right = Spawn(2.5f);
    // Both were spawned on the same spot and are moved apart before the runner steers, so neither
    // has begun to chase. Equal offsets of 0.4 keep their distances to the runner the same.
    left->transform().SetPosition({-0.4f, 0, 2.5f});
    right->transform().SetPosition({0.4f, 0, 2.5f});
    Steered();
    // Ends as soon as both bites are logged; the limit of 240 frames keeps a chase that never
    // arrives from hanging the test.
    for (int i = 0; i < 240 && LogCount("Hittt") < 2; ++i) level.Frames(1);
    ASSERT_EQ(LogCount("Hittt"), 2);
    EXPECT_EQ(left->_zombieState, ZombieState::Dancing);
    EXPECT_EQ(right->_zombieState, ZombieState::Dancing);
    EXPECT_TRUE(level.runner->gameEnded);
    // Two bites but one warning: the second bite of the same frame adds no buzz.
    EXPECT_EQ(device->Warnings(), 1);

    // One more zombie reaching the fallen runner later bites on its own step.
    ZombieController* late = Spawn(2.5f);
    // The log already holds two bites, so waiting for the third means waiting for the late zombie.
    // The ended run does not keep it from biting, and its buzz is a new one.
    for (int i = 0; i < 240 && LogCount("Hittt") < 3; ++i) level.Frames(1);
    ASSERT_EQ(late->_zombieState, ZombieState::Dancing);
    EXPECT_EQ(device->Warnings(), 2);
}

TEST_F(Zombies, ARunAwayZombieChasesButNeverBitesThroughThePerFrameCheck) {
    // One unit is where the Follow kind goes over to Hit and stops the runner; with this mechanism
    // the same template stays in Following.
    ZombieController* zombie = Spawn(1.0f, 0, ZombieMechanismBehaviour::RunAway);
    Steered();
    level.Frames(10);
    EXPECT_EQ(zombie->_zombieState, ZombieState::Following);
    EXPECT_FALSE(level.runner->stopCharacter);
}

// The fleeing kind: it turns its chase into a flight away from the runner, never bites, and
// gives up after a while to wander about.
TEST_F(Zombies, ARunAwayZombieFleesFromTheRunnerThenWanders) {
    ZombieController* zombie = Spawn(3.0f, 0, ZombieMechanismBehaviour::RunAway, "ZombieRunAway");
    Steered();
    level.Frames(10);
    EXPECT_EQ(zombie->_zombieState, ZombieState::RunAway);
    level.tw.Seconds(1.5f);
    // It started at 3, so being past 5 means it has run at least 2 units away from the runner.
    EXPECT_GT(zombie->transform().Position().z, 5.0f);
    EXPECT_FALSE(level.runner->stopCharacter);
    // About three and a half seconds after it saw the runner, the flight has ended in wandering
    // and the run goes on.
    level.tw.Seconds(2.0f);
    EXPECT_EQ(zombie->_zombieState, ZombieState::Wander);
    EXPECT_TRUE(zombie->runAwayToWander);
    EXPECT_FALSE(level.runner->gameEnded);
}

// Boards in a zombie's way are knocked out as it runs into them; the runner passing does not.
TEST_F(Zombies, AChasingZombieKnocksOutTheWallItRunsInto) {
    ZombieController* zombie = Spawn(3.5f);
    engine::GameObject& wall = level.world.CreateObject("Boards");
    wall.SetTag("WallCollider");
    // Between the zombie at 3.5 and the runner: with the box below, the boards fill z from 2.2 to
    // 2.4 and are 3 wide, so a straight chase must cross them.
    wall.transform().SetPosition({0, 0.6f, 2.3f});
    auto& body = wall.AddComponent<engine::Rigidbody>();
    // Kinematic, without gravity and a trigger: the boards hang still and stop nobody, and the
    // touch is merely reported.
    body.isKinematic = true;
    body.useGravity = false;
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 1.2f, 0.2f};
    // The runner has not steered yet, so the zombie waits and the boards must still be up. This
    // ties their fall to the chase.
    level.Frames(5);
    ASSERT_TRUE(wall.ActiveSelf());
    Steered();
    for (int i = 0; i < 120 && wall.ActiveSelf(); ++i) level.Frames(1);
    EXPECT_FALSE(wall.ActiveSelf());
    EXPECT_EQ(LogCount("WallCollider"), 1);
    EXPECT_NE(zombie->_zombieState, ZombieState::idle);
}

TEST_F(Zombies, AttackStateFacesTheRunnerAndCrouchesOverIt) {
    ZombieController* zombie = Spawn(3.0f);
    Steered();
    level.Frames(1);
    zombie->AttackState();
    EXPECT_EQ(zombie->_zombieState, ZombieState::Attack);
    // Facing the runner, who stands behind it on the course.
    EXPECT_NEAR(zombie->transform().Forward().z, -1, 1e-3f);
    // Lowers the zombie's own capsule to a height of 1 while it eats.
    zombie->EatCollider();
    EXPECT_FLOAT_EQ(zombie->_collider->height, 1);
}

TEST_F(Zombies, TheChaseStepsTowardTheRunnerOnlyWhileFollowing) {
    ZombieController* zombie = Spawn(3.0f);
    // Before the runner is noticed the zombie is idle, and asking for a path leaves the agent
    // without one.
    zombie->CalculatePathToPlayer();
    EXPECT_FALSE(zombie->_agent->HasPath());
    Steered();
    level.Frames(1);
    zombie->CalculatePathToPlayer();
    ASSERT_TRUE(zombie->_agent->HasPath());
    // The runner is at z 0, so the destination is at the runner itself, give or take half a unit,
    // and not just somewhere nearer.
    EXPECT_NEAR(zombie->_agent->Destination().z, 0, 0.5f);
}

TEST_F(Zombies, ClipOperationsNeverLeaveDeath) {
    ZombieController* zombie = Spawn(3.0f);
    // Dies first, so both clip calls that follow try to pull the state out of Death.
    zombie->DieWithPainter();
    zombie->SetIdleAnimations("Idle");
    zombie->SetWalkAnimations("Walk");
    EXPECT_EQ(zombie->_zombieState, ZombieState::Death);
}

// Kills ----------------------------------------------------------------------------------------

TEST_F(Zombies, ABlowKillsOnceLeavesTheCountersFiresItsEventsAndSwitchesOffLater) {
    ZombieController* zombie = Spawn(5.0f);
    engine::GameObject& shown = level.world.CreateObject("ShownOnDeath");
    auto& script = level.world.CreateObject("OnDeath").AddComponent<game::EventingScript>();
    script.eventing.activateObjects.emplace_back(&shown);
    // Hidden after being listed in the script, so it can be seen again only if the death fires the
    // event.
    shown.SetActive(false);
    zombie->_eventingScripts.emplace_back(&script);
    // Set by hand to one. A second count of the same death would take it to -1, which is what the
    // repeated blow below tries.
    level.manager->activeZombies = 1;
    level.manager->_stageTargets.emplace_back(&zombie->gameObject());

    zombie->Blow(true);
    zombie->Blow(true);
    EXPECT_TRUE(zombie->IsDead());
    EXPECT_EQ(level.manager->activeZombies, 0);
    EXPECT_TRUE(level.manager->_allZombies.empty());
    EXPECT_TRUE(level.manager->_stageTargets.empty());
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(Tally().killedByBlow, 1);
    // The skins vanish and the controller is disabled at once, while the object itself stays on
    // for about three seconds: still active at 2.9, gone by 3.1.
    for (auto& skin : zombie->_zombiSkins) EXPECT_FALSE(skin->ActiveSelf());
    EXPECT_FALSE(zombie->enabled());

    level.tw.Seconds(2.9f);
    EXPECT_TRUE(zombie->gameObject().ActiveSelf());
    level.tw.Seconds(0.2f);
    EXPECT_FALSE(zombie->gameObject().ActiveSelf());
}

TEST_F(Zombies, APaintedZombieDropsInPlaceAndSinksIntoTheGround) {
    ZombieController* zombie = Spawn(5.0f);
    auto* puppet = zombie->_damageController->ragdollPuppet.Get();
    zombie->DieWithPainter();
    EXPECT_EQ(Tally().killedByPainter, 1);
    EXPECT_EQ(puppet->state, engine::PuppetState::Dead);
    // Dropped, not thrown: the body goes limp without being let go of its balance.
    EXPECT_EQ(zombie->_damageController->puppetBehaviour->state, engine::PuppetBehaviourState::Puppet);
    // After 3.5 seconds the root must be under the ground but not yet far down: the bounds catch
    // it on its way, so a body that stays put or drops at once fails.
    level.tw.Seconds(1.5f + 2.0f);
    const float halfway = zombie->transform().Position().y;
    EXPECT_LT(halfway, -0.5f);
    EXPECT_GT(halfway, -3.0f);
}

TEST_F(Zombies, VacuumingADeadZombieReplaysTheKillButNotTheDeath) {
    ZombieController* zombie = Spawn(5.0f);
    level.manager->activeZombies = 1;
    zombie->DieWithVacuum();
    zombie->DieWithVacuum();
    // The line appears for both calls while the counter and the tally move once, so the vacuum's
    // own part repeats on a dead zombie but the death does not.
    EXPECT_EQ(LogCount("Active"), 2);
    EXPECT_EQ(level.manager->activeZombies, 0);
    EXPECT_EQ(Tally().killedByVacuum, 1);
}

TEST_F(Zombies, DeathBeforeTheMechanismIsChosenDoesNothing) {
    engine::GameObject* root = level.world.assets().InstantiateTemplate("Zombie");
    auto* zombie = root->GetComponent<ZombieController>();
    // The zombie is never switched on here, so nothing has turned Random into a real mechanism by
    // the time the blow lands.
    zombie->_zombieMechanismBehaviour = ZombieMechanismBehaviour::Random;
    level.manager->activeZombies = 1;
    zombie->Blow(false);
    EXPECT_NE(zombie->_zombieState, ZombieState::Death);
    EXPECT_EQ(level.manager->activeZombies, 1);
}

TEST_F(Zombies, ABossIsWornDownByBlowsItsHeadGrowingUntilItFallsWithoutEvents) {
    ZombieController* zombie = Spawn(8.0f);
    // Made a boss after it woke. From here a blow takes health off instead of killing outright: 4,
    // 2.5, 1, then -0.5 on the third.
    zombie->boss = true;
    zombie->_health = 4;  // 1.5 a blow: the third one kills
    auto& script = level.world.CreateObject("OnDeath").AddComponent<game::EventingScript>();
    engine::GameObject& shown = level.world.CreateObject("Shown");
    shown.SetActive(false);
    script.eventing.activateObjects.emplace_back(&shown);
    zombie->_eventingScripts.emplace_back(&script);
    level.manager->activeZombies = 1;
    const float head = zombie->_headPart->transform().LocalScale().x;

    zombie->Blow(true);
    // The first blow widens its sight to 100, so a boss that has been struck notices the runner
    // from far off.
    EXPECT_FLOAT_EQ(zombie->_targetSeeRange, 100);
    zombie->Blow(true);
    EXPECT_FALSE(zombie->IsDead());
    // Two blows have added 0.4 to the head's scale, measured from its size before the first.
    EXPECT_NEAR(zombie->_headPart->transform().LocalScale().x, head + 0.4f, 1e-5f);
    zombie->Blow(true);
    EXPECT_TRUE(zombie->IsDead());
    // The killing blow knocks the swollen head off.
    EXPECT_TRUE(zombie->_damageController->_headPart->ActiveSelf());
    // The head on the skeleton shrinks to almost nothing while the separate loose head is shown,
    // so the two are not seen together.
    EXPECT_FLOAT_EQ(zombie->_headPart->transform().LocalScale().x, 0.01f);
    zombie->Blow(true);
    // Unlike a common zombie, a fallen boss fires no event script and leaves the active counter
    // alone. It is tallied under hits, and the extra blow on the dead boss adds nothing.
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_EQ(level.manager->activeZombies, 1);
    EXPECT_EQ(Tally().killedByHits, 1);
}

// Armour and limbs ---------------------------------------------------------------------------------

TEST_F(Zombies, ALightHitStripsTheFirstPieceOfEverySlotOnce) {
    ZombieController* zombie = Spawn(8.0f);
    auto piece = [&](const char* name) { return &level.world.CreateObject(name); };
    engine::GameObject *helmet = piece("Helmet"), *looseHelmet = piece("LooseHelmet"), *pad = piece("Pad");
    engine::GameObject *boot1 = piece("Boot1"), *boot2 = piece("Boot2");
    // Worn pieces hang under the zombie, so losing the parent shows that a piece has come off. The
    // loose helmet stays outside and starts hidden, as it takes the worn one's place.
    for (engine::GameObject* o : {helmet, pad, boot1, boot2}) o->transform().SetParent(&zombie->transform());
    looseHelmet->SetActive(false);
    zombie->headArmorsSkinned = {helmet};
    zombie->headArmorsMesh = {looseHelmet};
    zombie->bodyArmorsSkinned = {pad};
    zombie->righFootArmorsSkinned = {boot1, boot2};

    // The hit names the lower left arm, yet head, body and right foot lose their armour as well:
    // the part struck does not choose the slots. Damage is taken too, 50 - 5 = 45.
    zombie->GetHitNew(5, TargetBodyPart::LLowArm);
    EXPECT_FALSE(helmet->ActiveSelf());
    EXPECT_EQ(helmet->transform().Parent(), nullptr);
    EXPECT_TRUE(looseHelmet->ActiveSelf());
    EXPECT_FALSE(pad->ActiveSelf());
    // Every boot comes off the right foot.
    EXPECT_FALSE(boot2->ActiveSelf());
    EXPECT_FLOAT_EQ(zombie->_health, 45);
}

// The armoured kind, as a boss: the first blow knocks every piece off as a loose body that falls.
TEST_F(Zombies, AnArmouredBossLosesItsWholeArmourToTheFirstBlow) {
    ZombieController* zombie = Spawn(8.0f, 0, ZombieMechanismBehaviour::Follow, "ZombieArmoured");
    zombie->boss = true;
    zombie->_health = 6;
    // Pointers to the zombie's own lists, not copies, so the loop after the blow reads the pieces
    // as they are then.
    const std::vector<engine::Ref<engine::GameObject>>* slots[] = {
        &zombie->headArmorsMesh,     &zombie->leftArmArmorsMesh,  &zombie->rightArmArmorsMesh,
        &zombie->leftFootArmorsMesh, &zombie->righFootArmorsMesh, &zombie->bodyArmorsMesh};
    // Must hold before the blow, as the first entry of each list is read without another check.
    for (auto* slot : slots) ASSERT_EQ(slot->size(), 1u);
    engine::GameObject* helmet = zombie->headArmorsSkinned[0].Get();
    ASSERT_TRUE(helmet && helmet->ActiveInHierarchy());

    // Takes 1.5 of the 6 health, so the armour goes while the boss lives on with 4.5.
    zombie->Blow(true);
    EXPECT_FALSE(zombie->IsDead());
    EXPECT_FALSE(helmet->ActiveSelf());
    for (auto* slot : slots) {
        engine::GameObject* piece = (*slot)[0].Get();
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->ActiveInHierarchy()) << piece->Name();
        EXPECT_EQ(piece->transform().Parent(), nullptr) << piece->Name();
    }
    engine::GameObject* plate = zombie->bodyArmorsMesh[0].Get();
    const float height = plate->transform().Position().y;
    level.tw.Seconds(1.0f);
    // Merely losing the parent would leave the plate hanging in the air; a drop of more than half
    // a unit in a second shows that it falls as a body of its own.
    EXPECT_LT(plate->transform().Position().y, height - 0.5f);
}

TEST_F(Zombies, AnArmBreaksOffOnceAsALoosePieceAndTheLimbShrinks) {
    ZombieController* zombie = Spawn(8.0f);
    game::ZombieDamageController& damage = *zombie->_damageController;
    // Index 0 is the lower arm and index 1 the upper, in the loose parts as in the muscle indices.
    engine::GameObject* lower = damage._leftArmParts[0].Get();
    engine::GameObject* upper = damage._leftArmParts[1].Get();
    ASSERT_FALSE(lower->ActiveSelf());

    // Breaking the upper arm takes the lower one with it, so a single call counts two limbs.
    damage.DamageNew(1, false, TargetBodyPart::LUpArm);
    EXPECT_TRUE(lower->ActiveSelf());
    EXPECT_TRUE(upper->ActiveSelf());
    const engine::Muscle& muscle =
        damage.ragdollPuppet->muscles[static_cast<size_t>(damage._leftArmMuscleIndex[1])];
    // The muscle's target bone is shrunk instead of removed, which lets ResetDamage bring the arm
    // back by setting the scale to 1.
    EXPECT_FLOAT_EQ(muscle.target->transform().LocalScale().x, 0.01f);
    EXPECT_EQ(Tally().limbsBroken, 2);
    EXPECT_EQ(damage.ragdollPuppet->mode, engine::PuppetMode::Active);

    // The lower arm went with the upper, so hitting it again finds nothing left to break and the
    // count stays at 2.
    damage.DamageNew(1, false, TargetBodyPart::LLowArm);
    EXPECT_EQ(Tally().limbsBroken, 2);
    damage.ResetDamage();
    EXPECT_FLOAT_EQ(muscle.target->transform().LocalScale().x, 1);
}

TEST_F(Zombies, ThrowingWithNoPartBleedsAtTheTorsoButBreaksNothing) {
    ZombieController* zombie = Spawn(8.0f);
    game::ZombieDamageController& damage = *zombie->_damageController;
    // With no part named the ragdoll is still let go, but no loose head appears and no limb is
    // counted.
    damage.DamageNew(1, false, TargetBodyPart::none);
    EXPECT_EQ(damage.ragdollPuppet->mode, engine::PuppetMode::Active);
    EXPECT_FALSE(damage._headPart->ActiveSelf());
    EXPECT_EQ(Tally().limbsBroken, 0);
}

// A living zombie's bones follow its animation outside the physics world; every way of letting
// the ragdoll go brings them in where they stand, and a reset zombie takes them out again.
TEST_F(Zombies, TheBonesJoinThePhysicsWorldOnlyOnceTheRagdollIsLetGo) {
    // A bone counts as in when its body is in the physics world and its collider is active; having
    // one without the other counts as out. A mix of bones gives -1, so a half-finished switch
    // fails both the check for 0 and the check for 1.
    const auto bonesIn = [](game::ZombieDamageController& damage) {
        int in = 0, out = 0;
        for (const engine::Muscle& muscle : damage.ragdollPuppet->muscles) {
            const engine::Rigidbody* body = muscle.rigidbody.Get();
            const bool joined = body->InPhysicsWorld() && body->GetComponent<engine::Collider>()->IsActiveAndEnabled();
            (joined ? in : out) += 1;
        }
        return in == 0 ? 0 : out == 0 ? 1 : -1;  // none, all, or a mix
    };
    // Three separate ways into the ragdoll: a kill that drops it, damage of 1000 against 50
    // health, and a direct throw that skips the zombie's own death.
    const std::vector<std::pair<const char*, void (*)(ZombieController&)>> letGo = {
        {"painted", [](ZombieController& z) { z.DieWithPainter(); }},
        {"hit to death", [](ZombieController& z) { z.GetHitNew(1000, TargetBodyPart::Body); }},
        {"flown", [](ZombieController& z) { z._damageController->FlyRagdoll(TargetBodyPart::Head, 1, {}); }},
    };
    float ahead = 8;
    for (const auto& [how, release] : letGo) {
        SCOPED_TRACE(how);
        // The distance grows with each round, 11, 14 and 17, so the bodies left by earlier rounds
        // are not in the way.
        ZombieController* zombie = Spawn(ahead += 3);
        game::ZombieDamageController& damage = *zombie->_damageController;
        level.Frames(5);
        EXPECT_EQ(bonesIn(damage), 0) << "a living zombie's bones stay out";
        const engine::Transform& pelvis = damage.ragdollPuppet->muscles.front().rigidbody->transform();
        // Copied before the release, because the pelvis reference keeps following the bone as it
        // moves.
        const engine::Vec3 standing = pelvis.Position();
        release(*zombie);
        level.Frames(90);
        EXPECT_EQ(bonesIn(damage), 1);
        EXPECT_GT(glm::length(pelvis.Position() - standing), 0.05f) << "the ragdoll falls or flies";
        damage.ResetDamage();
        EXPECT_EQ(bonesIn(damage), 0) << "a reset zombie's bones go out again";
    }
}

TEST_F(Zombies, TheFourthBlowReusesTheFirstOfThreeEffects) {
    ZombieController* zombie = Spawn(8.0f);
    game::EffectRing& ring = level.manager->_zombieBlowFXs;
    for (int i = 0; i < 3; ++i) ring.objects.emplace_back(&level.world.CreateObject("Blow" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) zombie->_damageController->BlowFX();
    // Three effects have been used, so the index has gone 0, 1, 2 and wrapped to 0. The next blow
    // takes the first one again.
    EXPECT_EQ(ring.index, 0);
    // Put back at the origin, so that a height of 1.5 afterwards can come only from the fourth
    // blow placing it anew.
    ring.objects[0]->transform().SetPosition({0, 0, 0});
    zombie->_damageController->BlowFX();
    EXPECT_EQ(ring.index, 1);
    EXPECT_NEAR(ring.objects[0]->transform().Position().y, 1.5f, 1e-5f);
}

// Weapons --------------------------------------------------------------------------------------

// Woken in the reverse of the level's order, the zombies are still hit in the level's order:
// the blast effects are handed out in that order.
TEST_F(Zombies, ACarriedBlowerBlowsApartTheLivingZombiesInReachInTheLevelsOrder) {
    // One effect for each zombie in reach and no more: the ring does not reuse one, and effect i
    // stays where the i-th zombie was struck.
    game::EffectRing& ring = level.manager->_zombieBlowFXs;
    for (int i = 0; i < 3; ++i) ring.objects.emplace_back(&level.world.CreateObject("Blow" + std::to_string(i)));
    const float places[] = {3, 4.5f, 6, 20, -5};  // three in reach, one too far, one behind
    std::vector<ZombieController*> zombies;
    for (float ahead : places) {
        engine::GameObject* root = level.world.assets().InstantiateTemplate("Zombie");
        ASSERT_NE(root, nullptr);
        root->transform().SetPosition({0, 0, ahead});
        zombies.push_back(root->GetComponent<ZombieController>());
        zombies.back()->_zombieMechanismBehaviour = ZombieMechanismBehaviour::Follow;
    }
    // If zombies were struck in the order they woke, the first effect would lie at 6 instead of 3,
    // and the check on positions would fail.
    for (auto it = zombies.rbegin(); it != zombies.rend(); ++it) (*it)->gameObject().SetActive(true);
    level.Frames(1);

    auto& weapon = level.world.CreateObject("Blower").AddComponent<game::ZombieWeapon>();
    auto* hands = level.runner->GetComponent<engine::Collider>();
    ASSERT_NE(hands, nullptr);
    weapon.TriggerEnter(*hands);
    ASSERT_TRUE(weapon.Carried());
    // One frame is enough: the carried blower strikes all three in reach together, not one per
    // shot.
    level.Frames(1);

    // The first three die. The one 20 ahead is too far, and the one at -5 is close enough but
    // behind the runner.
    for (size_t i = 0; i < zombies.size(); ++i) EXPECT_EQ(zombies[i]->IsDead(), i < 3) << "zombie " << i;
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(ring.objects[i]->transform().Position().z, places[i], 1e-4f) << "effect " << i;
    EXPECT_EQ(Tally().killedByBlow, 3);
}

// While it lies on the course its bob holds a spot in the world; once taken it must not stay
// behind there.
TEST_F(Zombies, ATakenWeaponStopsBobbingAndRidesWithTheRunnerWholly) {
    engine::GameObject& lying = level.world.CreateObject("Painter");
    lying.transform().SetPosition({0, 1, 10});
    auto& weapon = lying.AddComponent<game::ZombieWeapon>();
    engine::GameObject& bob = level.world.CreateObject("Bob");
    bob.transform().SetParent(&lying.transform(), false);
    auto& motion = bob.AddComponent<game::MoveSinCos>();
    motion.sinAmplitude = 0.15f;
    motion.sinSpeed = 3;
    level.Frames(10);
    // The bob must have left its centre by now, otherwise finding it on the carried spot later
    // would prove nothing.
    ASSERT_GT(glm::length(bob.transform().LocalPosition()), 1e-3f);

    auto* hands = level.runner->GetComponent<engine::Collider>();
    ASSERT_NE(hands, nullptr);
    weapon.TriggerEnter(*hands);
    // Moves the runner after the pickup, so a bob still holding its old place in the world would
    // be left several units behind.
    level.runner->transform().Translate({1, 0, 5}, true);
    level.Frames(10);
    // carryOffset is given in the runner's own space, so it is turned into a world position after
    // the move.
    const engine::Vec3 carried = level.runner->transform().TransformPoint(weapon.carryOffset);
    EXPECT_NEAR(glm::length(lying.transform().Position() - carried), 0, 1e-4f);
    EXPECT_NEAR(glm::length(bob.transform().Position() - carried), 0, 1e-4f);
}

// The group watcher -----------------------------------------------------------------------------

TEST_F(Zombies, TheGroupWatcherFiresOnceWhenEveryZombieIsDead) {
    ZombieController* a = Spawn(6.0f);
    ZombieController* b = Spawn(7.0f);
    engine::GameObject& watch = level.world.CreateObject("Watch");
    auto& script = watch.AddComponent<game::EventingScript>();
    engine::GameObject& gate = level.world.CreateObject("Gate");
    script.eventing.deactivateObjects.emplace_back(&gate);
    auto& watcher = watch.AddComponent<game::ZombiesDiedCallbackEvent>();
    watcher.eventingScript = &script;
    // The watcher lists spawn setups, not zombies, and reaches each controller through its setup,
    // so both links are needed.
    for (ZombieController* z : {a, b}) {
        auto& setup = level.world.CreateObject("Spawn").AddComponent<game::StaticZombieSetup>();
        setup.staticZombie.zombieController = z;
        watcher.zombies.emplace_back(&setup);
    }
    a->DieWithPainter();
    // One of the two is dead: the watcher runs for two frames and must hold back.
    level.Frames(2);
    EXPECT_TRUE(gate.ActiveSelf());
    b->DieWithPainter();
    level.Frames(1);
    EXPECT_FALSE(gate.ActiveSelf());
    // Having fired, the watcher's own object is switched off, which keeps it from firing again on
    // later frames.
    EXPECT_FALSE(watch.ActiveSelf());
}

TEST_F(Zombies, AnEmptyGroupWatcherFiresOnItsFirstFrame) {
    engine::GameObject& watch = level.world.CreateObject("Watch");
    auto& script = watch.AddComponent<game::EventingScript>();
    engine::GameObject& gate = level.world.CreateObject("Gate");
    script.eventing.deactivateObjects.emplace_back(&gate);
    // Its list is left empty. With no zombie alive to wait for, the group counts as dead and the
    // gate closes on the first frame, so a watcher must have its zombies listed before it runs.
    watch.AddComponent<game::ZombiesDiedCallbackEvent>().eventingScript = &script;
    level.Frames(1);
    EXPECT_FALSE(gate.ActiveSelf());
}

}  // namespace
