#pragma once
// A placed zombie: it waits until the runner is in sight, chases it, and eats it when it gets
// close enough (the runner is stopped and knocked down). Weapons kill it: blown apart, painted,
// vacuumed away, or worn down by hits. A zombie the player killed makes the level recount its
// coins; every death leaves the stage's counters, fires the zombie's stage events and switches
// the zombie off a few seconds later. A zombie made to run away flees from the runner instead
// of biting, and gives up after a while to wander.
//
// The clip and state operations are reached from the body's animation events, the kill
// operations from weapons; the per-frame work only looks for the runner and checks the bite.

#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/zombies/StaticZombie.h"
#include "game/zombies/ZombieTypes.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class NavAgent;
class Transform;
}  // namespace engine

namespace game {

class CoinHit;
class DeactivateMe;
class Flicker;
class GameManager;
class ZombieDamageController;
class ZuvoPlayerController;

// How a zombie was killed, for the run report.
enum class ZombieKill { Blow, Painter, Vacuum, Hits };

class ZombieController : public engine::Component {
public:
    static constexpr int kDeathSound = 101;
    static constexpr float kSinkDelay = 1.5f;
    static constexpr float kBossScale = 1.6f;
    static constexpr float kHeadGrowth = 0.2f;
    static constexpr float kHeadDamageFactor = 1.5f;
    // A blow hits a boss on the head: the health one blow takes.
    static constexpr float kBossBlow = 1;
    static constexpr float kBlowDamage = kBossBlow * kHeadDamageFactor;

    engine::Ref<GameManager> _gamePlayManager;
    bool boss = false;
    std::vector<engine::Ref<EventingScript>> _eventingScripts;
    ZombieState _zombieState = ZombieState::idle;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour _zombieMechanismBehaviour = ZombieMechanismBehaviour::Follow;

    engine::Ref<engine::GameObject> _zombiSkinsHolder, _zombiHitSkinsHolder, _zombiBossSkinsHolder;
    std::vector<engine::Ref<engine::GameObject>> _zombiSkins, _zombiHitSkins, _zombiBossSkins;
    int skinId = 0;
    int hitSkinId = 0;

    engine::Ref<engine::CapsuleCollider> _collider;
    engine::Ref<engine::Animator> _animator;
    std::vector<std::string> _idleAnimationClips, _walkAnimationClips, _runAnimationClips;
    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<ZombieDamageController> _damageController;
    engine::Ref<DeactivateMe> deactivateMe;
    float deactivateDelay = 3;

    engine::Ref<engine::GameObject> _targetTransform;
    float _targetDistance = 0;
    float _targetSeeRange = 4;
    float _attackRange = 1.5f;
    float _health = 100;
    float _healthStarted = 100;
    int _lifeCount = 0;
    bool _hit = false;
    bool _attackLock = false;
    engine::Ref<CoinHit> _coinHit;
    engine::Ref<Flicker> _flicker;
    engine::Ref<engine::GameObject> _headPart;

    // Armour: for each slot the pieces worn on the body and their loose copies that drop off.
    std::vector<engine::Ref<engine::GameObject>> headArmorsSkinned, headArmorsMesh;
    std::vector<engine::Ref<engine::GameObject>> leftArmArmorsSkinned, leftArmArmorsMesh;
    std::vector<engine::Ref<engine::GameObject>> rightArmArmorsSkinned, rightArmArmorsMesh;
    std::vector<engine::Ref<engine::GameObject>> leftFootArmorsSkinned, leftFootArmorsMesh;
    std::vector<engine::Ref<engine::GameObject>> righFootArmorsSkinned, righFootArmorsMesh;
    std::vector<engine::Ref<engine::GameObject>> bodyArmorsSkinned, bodyArmorsMesh;

    float _maxSpeed = 0.6f;
    bool runAwayToWander = false;
    float timer = 0;

    // Copied by the placement; the behaviour does not read them.
    bool dontStartMusic = false;
    float _groundYPos = 0;
    std::vector<BossZombieLives> _lives;
    float zombiePaintWeight = 10;
    float zombiePaintWeightStarted = 10;
    float wanderRadius = 40;
    float wanderTimer = 0;
    bool limitOneDamgerPerFrame = false;
    bool canTakeDamage = true;
    float _flyHeight = 5;

    void Created() override;
    void Started() override;
    void Destroyed() override;
    void Frame() override;
    void TriggerEnter(engine::Collider& other) override;

    void SetZombieSkin();
    void UpdateZombieMechanismBehaviour(ZombieMechanismBehaviour newValue);
    void EatPlayer();

    // Clip and state operations (animation events).
    void SetIdleAnimations(std::string animName);
    void SetWalkAnimations(std::string animName);
    void SetRunAnimations(std::string animName);
    void SetAnimatorState(std::string slot, std::string clip);
    void StandingState();
    void EatCollider();
    void HitState();
    void RunAwayState();
    void HitEnd();
    void Hit();
    void Attack();
    void AttackState();
    void CancelGroke();
    void Eat() {}
    void OnUnpinned();
    void PlaySFX(int) {}

    // Path operations on the navigation agent.
    void CalculatePathToPlayerFollow();
    void CalculatePathToPlayer();
    void CheckCloserEnemy();

    // Damage and kills.
    void GetHitNew(float damage, TargetBodyPart bodyPart);
    void DieWithPainter();
    void DieWithVacuum();
    void Blow(bool player);

    bool IsDead() const { return _zombieState == ZombieState::Death; }

private:
    void ResetZombie_();
    void CheckAttackDistanceForEating_();
    ZuvoPlayerController* Player_() const;
    float HorizontalDistanceTo_(const engine::Vec3& point) const;
    bool BaseLayerInTransition_() const;
    void PathTo_(const engine::Vec3& goal);
    void DropArmour_(bool everyPiece);
    void Death_(bool player, ZombieKill kill);
    void Count_(ZombieKill kill);

    bool activated_ = false;
};

}  // namespace game
