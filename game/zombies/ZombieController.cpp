/*
 * Runs one zombie from spawn to death as a state machine held in _zombieState. Created and Started
 * look up its parts, enter it in the level's lists and choose its skin; Frame then turns an idle
 * zombie into a chaser once the runner is in sight and brings a chaser to its attack. The
 * registered operations, such as the clip setters, Hit and the path methods, move the state on
 * from outside Frame, and most test the current state first, so a late call does little. Deaths
 * take two routes: GetHitNew wears health down and finishes the zombie itself, while the outright
 * kills go through Death_, which also settles the level's lists and runs the event scripts. Both
 * routes meet in Count_.
 */
#include "game/zombies/ZombieController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/effects/Flicker.h"
#include "game/level/GameManager.h"
#include "game/player/CoinHit.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/scripting/DeactivateMe.h"
#include "game/scripting/EventingScript.h"
#include "game/zombies/ZombieDamageController.h"
#include "game/zombies/ZombieRoster.h"
#include "game/zombies/ZombieTally.h"

namespace game {

// Ties text names to members, so a renamed member needs its string kept in step by hand. Of what
// Created fills in, only _gamePlayManager and deactivateMe are listed; the skin lists,
// _damageController, _coinHit and _flicker are not.
ZUVO_COMPONENT(ZombieController, engine::Component) {
    t.Field("_gamePlayManager", &ZombieController::_gamePlayManager);
    t.Field("boss", &ZombieController::boss);
    t.Field("_eventingScripts", &ZombieController::_eventingScripts);
    t.Field("_zombieState", &ZombieController::_zombieState);
    t.Field("zombieBehaviour", &ZombieController::zombieBehaviour);
    t.Field("_zombieMechanismBehaviour", &ZombieController::_zombieMechanismBehaviour);
    t.Field("_zombiSkinsHolder", &ZombieController::_zombiSkinsHolder);
    t.Field("_zombiHitSkinsHolder", &ZombieController::_zombiHitSkinsHolder);
    t.Field("_zombiBossSkinsHolder", &ZombieController::_zombiBossSkinsHolder);
    t.Field("skinId", &ZombieController::skinId);
    t.Field("hitSkinId", &ZombieController::hitSkinId);
    t.Field("_collider", &ZombieController::_collider);
    t.Field("_animator", &ZombieController::_animator);
    t.Field("_idleAnimationClips", &ZombieController::_idleAnimationClips);
    t.Field("_walkAnimationClips", &ZombieController::_walkAnimationClips);
    t.Field("_runAnimationClips", &ZombieController::_runAnimationClips);
    t.Field("_agent", &ZombieController::_agent);
    t.Field("deactivateMe", &ZombieController::deactivateMe);
    t.Field("deactivateDelay", &ZombieController::deactivateDelay);
    t.Field("_targetSeeRange", &ZombieController::_targetSeeRange);
    t.Field("_attackRange", &ZombieController::_attackRange);
    t.Field("_health", &ZombieController::_health);
    t.Field("_healthStarted", &ZombieController::_healthStarted);
    t.Field("_lifeCount", &ZombieController::_lifeCount);
    t.Field("_headPart", &ZombieController::_headPart);
    t.Field("headArmorsSkinned", &ZombieController::headArmorsSkinned);
    t.Field("headArmorsMesh", &ZombieController::headArmorsMesh);
    t.Field("leftArmArmorsSkinned", &ZombieController::leftArmArmorsSkinned);
    t.Field("leftArmArmorsMesh", &ZombieController::leftArmArmorsMesh);
    t.Field("rightArmArmorsSkinned", &ZombieController::rightArmArmorsSkinned);
    t.Field("rightArmArmorsMesh", &ZombieController::rightArmArmorsMesh);
    t.Field("leftFootArmorsSkinned", &ZombieController::leftFootArmorsSkinned);
    t.Field("leftFootArmorsMesh", &ZombieController::leftFootArmorsMesh);
    t.Field("righFootArmorsSkinned", &ZombieController::righFootArmorsSkinned);
    t.Field("righFootArmorsMesh", &ZombieController::righFootArmorsMesh);
    t.Field("bodyArmorsSkinned", &ZombieController::bodyArmorsSkinned);
    t.Field("bodyArmorsMesh", &ZombieController::bodyArmorsMesh);
    t.Field("_maxSpeed", &ZombieController::_maxSpeed);
    t.Field("dontStartMusic", &ZombieController::dontStartMusic);
    t.Field("zombiePaintWeight", &ZombieController::zombiePaintWeight);
    t.Field("wanderRadius", &ZombieController::wanderRadius);
    t.Field("canTakeDamage", &ZombieController::canTakeDamage);
    t.Field("_flyHeight", &ZombieController::_flyHeight);

    t.Method("SetZombieSkin", &ZombieController::SetZombieSkin);
    t.Method("EatPlayer", &ZombieController::EatPlayer);
    t.Method("UpdateZombieMechanismBehaviour", &ZombieController::UpdateZombieMechanismBehaviour);
    t.Method("SetIdleAnimations", &ZombieController::SetIdleAnimations);
    t.Method("SetWalkAnimations", &ZombieController::SetWalkAnimations);
    t.Method("SetRunAnimations", &ZombieController::SetRunAnimations);
    t.Method("StandingState", &ZombieController::StandingState);
    t.Method("EatCollider", &ZombieController::EatCollider);
    t.Method("HitState", &ZombieController::HitState);
    t.Method("RunAwayState", &ZombieController::RunAwayState);
    t.Method("HitEnd", &ZombieController::HitEnd);
    t.Method("Hit", &ZombieController::Hit);
    t.Method("Attack", &ZombieController::Attack);
    t.Method("AttackState", &ZombieController::AttackState);
    t.Method("CancelGroke", &ZombieController::CancelGroke);
    t.Method("Eat", &ZombieController::Eat);
    t.Method("OnUnpinned", &ZombieController::OnUnpinned);
    t.Method("PlaySFX", &ZombieController::PlaySFX);
    t.Method("CalculatePathToPlayerFollow", &ZombieController::CalculatePathToPlayerFollow);
    t.Method("CalculatePathToPlayer", &ZombieController::CalculatePathToPlayer);
    t.Method("CheckCloserEnemy", &ZombieController::CheckCloserEnemy);
    t.Method("DieWithPainter", &ZombieController::DieWithPainter);
    t.Method("DieWithVacuum", &ZombieController::DieWithVacuum);
    t.Method("Blow", &ZombieController::Blow);
}

namespace {

// Takes direct children only, in their order under the holder. A missing holder gives an empty
// list, which is why users of the skin lists test the size before indexing.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(engine::GameObject* holder) {
    std::vector<engine::Ref<engine::GameObject>> out;
    if (!holder) return out;
    engine::Transform& t = holder->transform();
    for (int i = 0; i < t.ChildCount(); ++i) out.emplace_back(&t.GetChild(i)->gameObject());
    return out;
}

void ShowAll(std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (auto& ref : objects)
        if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}

// Worn pieces are switched off and loose ones on; both leave the body so they drop as free
// objects. Only the first of each list unless every piece is asked for.
void DropSlot(std::vector<engine::Ref<engine::GameObject>>& worn, std::vector<engine::Ref<engine::GameObject>>& loose,
              bool everyWorn, bool everyLoose) {
    // The index test stops the loop after the first entry unless every piece is wanted: with three
    // worn pieces a light hit handles worn[0] alone, a kill handles all three. An empty first
    // reference is skipped without trying the next one. The lists keep their entries, so index 0
    // stays the same piece on the next hit.
    for (size_t i = 0; i < worn.size() && (everyWorn || i == 0); ++i)
        if (engine::GameObject* o = worn[i].Get()) {
            o->SetActive(false);
            o->transform().SetParent(nullptr);
        }
    // Worn and loose lists are walked separately because their lengths may differ, and the right
    // foot asks for all of one but not of the other.
    for (size_t i = 0; i < loose.size() && (everyLoose || i == 0); ++i)
        if (engine::GameObject* o = loose[i].Get()) {
            o->SetActive(true);
            o->transform().SetParent(nullptr);
        }
}

// The pointer refers into the pool itself, so it must be used before the pool changes. The upper
// bound of Range is exclusive: three clips give index 0, 1 or 2. An empty pool returns null, and
// the callers then leave the animator's clip as it is.
const std::string* Pick(engine::World& world, const std::vector<std::string>& pool) {
    if (pool.empty()) return nullptr;
    return &pool[static_cast<size_t>(world.random().Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

// Creation and activation --------------------------------------------------------------------

void ZombieController::Created() {
    // Paired with the Remove in Destroyed; the roster is also what decides in Hit whether a bite
    // lands.
    ZombieRoster::Of(world()).Add(*this);
    // May stay null when the scene has no GameManager, so every use below tests it.
    _gamePlayManager = world().FindFirst<GameManager>();
    // The holders' children are gathered once here; skins added to a holder later would not be
    // seen by SetZombieSkin.
    _zombiSkins = ChildrenOf(_zombiSkinsHolder.Get());
    _zombiHitSkins = ChildrenOf(_zombiHitSkinsHolder.Get());
    _zombiBossSkins = ChildrenOf(_zombiBossSkinsHolder.Get());
    // A fresh override set per zombie: clip picks never leak between zombies of one template.
    if (engine::Animator* anim = _animator.Get()) anim->ClearClipOverrides();
    // The lookups fill only references that are still empty, so a part assigned beforehand is kept
    // even if it sits on another object.
    if (!_damageController) _damageController = GetComponent<ZombieDamageController>();
    if (!_coinHit) _coinHit = GetComponent<CoinHit>();
    if (!_flicker) _flicker = GetComponent<Flicker>();
    if (!deactivateMe) deactivateMe = GetComponent<DeactivateMe>();
}

void ZombieController::Started() {
    activated_ = true;
    // Random is settled here for good: a draw of 0 out of 0, 1, 2 gives Follow, so one zombie in
    // three chases and two in three flee. It has to be settled before play, because Frame, the
    // path methods and Death_ know only Follow and RunAway.
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Random)
        _zombieMechanismBehaviour =
            world().random().Range(0, 3) == 0 ? ZombieMechanismBehaviour::Follow : ZombieMechanismBehaviour::RunAway;
    // The zombie may already be in the list, so it is searched for first; a second entry would
    // make the list count it twice.
    if (GameManager* gm = _gamePlayManager.Get()) {
        auto& all = gm->_allZombies;
        if (std::find(all.begin(), all.end(), engine::Ref<engine::GameObject>(&gameObject())) == all.end())
            all.emplace_back(&gameObject());
    }
    ResetZombie_();
    SetZombieSkin();
    wanderTimer = 0;
    // Keeps the starting weight, so that later changes to zombiePaintWeight can be measured
    // against it.
    zombiePaintWeightStarted = zombiePaintWeight;
}

void ZombieController::Destroyed() {
    ZombieRoster::Of(world()).Remove(*this);
}

// Back to rest: idle, damage cleared, and the capsule enabled at standing size. A centre of 1 with
// a height of 2 spans 0 to 2, so the capsule stands on the zombie's origin.
void ZombieController::ResetZombie_() {
    _zombieState = ZombieState::idle;
    if (ZombieDamageController* damage = _damageController.Get()) damage->ResetDamage();
    if (engine::CapsuleCollider* body = _collider.Get()) {
        body->SetEnabled(true);
        body->center = {0, 1, 0};
        body->height = 2;
    }
}

void ZombieController::SetZombieSkin() {
    // Everything is hidden first, so that exactly the chosen skin shows whatever the template left
    // switched on.
    ShowAll(_zombiSkins, false);
    ShowAll(_zombiHitSkins, false);
    ShowAll(_zombiBossSkins, false);
    // A boss has one life per entry of _lives; the contents of the entries are not looked at here.
    if (boss) _lifeCount = static_cast<int>(_lives.size());
    engine::Random& random = world().random();
    // Both skins are drawn now, but the hit skin stays hidden until GetHitNew swaps it in at a
    // kill. An empty list leaves its id unchanged.
    if (!_zombiSkins.empty()) skinId = random.Range(0, static_cast<int>(_zombiSkins.size()));
    if (!_zombiHitSkins.empty()) hitSkinId = random.Range(0, static_cast<int>(_zombiHitSkins.size()));
    // Guards against an id left from an empty list: with no skins, an id of 0 fails 0 < 0 and
    // nothing is indexed.
    if (skinId < static_cast<int>(_zombiSkins.size()))
        if (engine::GameObject* skin = _zombiSkins[static_cast<size_t>(skinId)].Get()) skin->SetActive(true);
    // Ordinary zombies get a parent at unit scale; a boss keeps whatever scale its parent was
    // given.
    if (!boss)
        if (engine::Transform* parent = transform().Parent()) parent->SetLocalScale({1, 1, 1});
}

void ZombieController::UpdateZombieMechanismBehaviour(ZombieMechanismBehaviour newValue) {
    _zombieMechanismBehaviour = newValue;
}

// Per frame ----------------------------------------------------------------------------------

void ZombieController::Frame() {
    // Only idle and Following are handled per frame. In every other state the zombie waits for one
    // of the operations below to move it on.
    if (_zombieState == ZombieState::idle) {
        GameManager* gm = _gamePlayManager.Get();
        ZuvoPlayerController* player = Player_();
        // The runner is noticed only once the level's _playerInput is set, so zombies stay idle
        // before that even with the runner beside them. The range is inclusive and ignores height.
        if (gm && gm->_playerInput && player &&
            HorizontalDistanceTo_(player->transform().Position()) <= _targetSeeRange) {
            if (engine::Animator* anim = _animator.Get()) anim->SetTrigger("Run");
            // A fleeing zombie passes through Following too; RunAwayState then turns it into a
            // flight.
            _zombieState = ZombieState::Following;
            _targetTransform = &player->gameObject();
        }
    } else if (_zombieState == ZombieState::Following &&
               _zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) {
        CheckAttackDistanceForEating_();
    }
}

// Measures the distance once and, for a chaser within reach, stops the runner and starts the
// attack. Frame calls it each frame of a chase and EatPlayer on request.
void ZombieController::CheckAttackDistanceForEating_() {
    ZuvoPlayerController* player = Player_();
    if (!player) return;
    const float distance = HorizontalDistanceTo_(player->transform().Position());
    // The runner halts where it stands: its course follower stops with the character.
    auto stopRunner = [&] {
        // All three steps are needed: the flag stops the character, the follower stops its travel
        // along the course, and GotoIdle changes how it is shown.
        player->stopCharacter = true;
        if (engine::SplineFollower* follower = player->splineFollower.Get()) follower->follow = false;
        player->GotoIdle();
    };
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) {
        // Leaving Following for Hit before anything else makes this a single event: the next
        // frame's check returns here and the runner is not stopped again. Hit is also the state in
        // which the bite is allowed to land.
        if (_zombieState != ZombieState::Following || distance > _attackRange) return;
        _zombieState = ZombieState::Hit;
        stopRunner();
        // BaseLayerInTransition_ answers true when there is no animator, so _animator can be used
        // here without its own null test.
        if (!BaseLayerInTransition_()) _animator->SetTrigger("Attack");
    } else if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway) {
        if (_zombieState != ZombieState::RunAway) return;
        stopRunner();
        if (distance <= _attackRange && !BaseLayerInTransition_()) _animator->SetTrigger("Attack");
    }
}

// In state Hit the check returns at once because it wants Following, so a call during a bite does
// not start it over.
void ZombieController::EatPlayer() {
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow &&
        (_zombieState == ZombieState::Following || _zombieState == ZombieState::Hit))
        CheckAttackDistanceForEating_();
}

// Clip and state operations --------------------------------------------------------------------

void ZombieController::SetIdleAnimations(std::string animName) {
    if (IsDead()) return;
    _zombieState = ZombieState::idle;
    if (const std::string* clip = Pick(world(), _idleAnimationClips)) SetAnimatorState(animName, *clip);
}

void ZombieController::SetWalkAnimations(std::string animName) {
    if (IsDead()) return;
    // The speed goes to both the field and the agent, because the agent moves by its own copy.
    _maxSpeed = 2;
    if (engine::NavAgent* agent = _agent.Get()) agent->speed = _maxSpeed;
    _zombieState = ZombieState::Following;
    engine::Animator* anim = _animator.Get();
    if (anim) anim->SetBool("Down", false);
    if (const std::string* clip = Pick(world(), _walkAnimationClips)) SetAnimatorState(animName, *clip);
    // A running zombie goes on to run every time, a random one in half of the calls, and the
    // remaining behaviours keep walking. The draw is repeated at each call, so a random zombie may
    // walk now and run later.
    const bool run = zombieBehaviour == ZombieBehaviour::running ||
                     (zombieBehaviour == ZombieBehaviour::random && world().random().Range(0, 2) == 0);
    if (run && anim) anim->SetTrigger("Run");
}

// Unlike the idle and walk setters this leaves _zombieState alone, so the same run clip serves a
// chase and a flight.
void ZombieController::SetRunAnimations(std::string animName) {
    if (IsDead()) return;
    _maxSpeed = 2;
    if (engine::NavAgent* agent = _agent.Get()) agent->speed = _maxSpeed;
    if (const std::string* clip = Pick(world(), _runAnimationClips)) SetAnimatorState(animName, *clip);
}

void ZombieController::SetAnimatorState(std::string slot, std::string clip) {
    if (engine::Animator* anim = _animator.Get()) anim->SetClipOverride(slot, clip);
}

// Restores the full capsule that EatCollider lowered; the sizes match those of ResetZombie_.
void ZombieController::StandingState() {
    _zombieState = ZombieState::Standing;
    if (engine::CapsuleCollider* body = _collider.Get()) {
        body->center = {0, 1, 0};
        body->height = 2;
    }
}

// The zombie crouches over its victim.
void ZombieController::EatCollider() {
    // A centre of 0.5 with a height of 1 spans 0 to 1: the capsule loses its upper half and its
    // foot stays where it was. The kill methods pass this lower centre on when the zombie dies
    // crouched.
    if (engine::CapsuleCollider* body = _collider.Get()) {
        body->center = {0, 0.5f, 0};
        body->height = 1;
    }
}

// Attack starts the animation without changing the state, and Hit ignores a bite outside Hit, so
// this call is what arms a bite begun that way.
void ZombieController::HitState() {
    _zombieState = ZombieState::Hit;
}

// A zombie made to flee turns its chase into a flight (its run clip calls this); the flight's
// paths lead away from the runner. A chasing zombie keeps chasing.
void ZombieController::RunAwayState() {
    if (IsDead() || _zombieMechanismBehaviour != ZombieMechanismBehaviour::RunAway) return;
    _zombieState = ZombieState::RunAway;
}

void ZombieController::HitEnd() {
    _hit = false;
    if (engine::Animator* anim = _animator.Get()) anim->SetFloat("Speed", 1.5f);
}

// The bite lands.
void ZombieController::Hit() {
    world().services().log().Log("Hittt");
    // A zombie that was killed or sent elsewhere between the start of the attack and this moment
    // does no harm.
    if (_zombieState != ZombieState::Hit) return;
    // The state changes before the roster is asked, so each attack gets one try at a bite, whether
    // or not it is granted. With several zombies biting, the roster decides by frame number which
    // one counts; only that one notes the cause and smashes the runner.
    _zombieState = ZombieState::Dancing;
    ZuvoPlayerController* player = Player_();
    if (!player || !ZombieRoster::Of(world()).LandBite(time().FrameCount())) return;
    if (GameManager* gm = _gamePlayManager.Get()) gm->NoteEndCause("eaten");
    player->PlayerSmash();
}

// Starts the attack from a chase or a flight without measuring distance or stopping the runner;
// CheckAttackDistanceForEating_ does those.
void ZombieController::Attack() {
    const bool ready = (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow &&
                        _zombieState == ZombieState::Following) ||
                       (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway &&
                        _zombieState == ZombieState::RunAway);
    if (!ready || BaseLayerInTransition_()) return;
    if (engine::Animator* anim = _animator.Get()) anim->SetTrigger("Attack");
    // With the agent off, the path operations return early, so the zombie stays put while it
    // attacks.
    if (engine::NavAgent* agent = _agent.Get()) agent->SetEnabled(false);
}

// Turns the zombie to its victim and tells the runner from which side it is being eaten. Pending
// delayed calls are cancelled first, so none can interrupt.
void ZombieController::AttackState() {
    CancelInvoke();
    _hit = false;
    engine::GameObject* target = _targetTransform.Get();
    ZuvoPlayerController* player = Player_();
    const bool targetIsPlayer = target && player && target == &player->gameObject();
    if (targetIsPlayer && (IsDead() || player->_death)) return;
    _zombieState = ZombieState::Attack;
    if (!target) return;
    const engine::Vec3 own = transform().Position();
    const engine::Vec3 goal = target->transform().Position();
    // Height is left out so the zombie turns about the vertical only and does not tilt towards a
    // higher or lower target. The length test skips the turn when both stand on the same spot,
    // where no direction exists.
    const engine::Vec3 look(goal.x - own.x, 0, goal.z - own.z);
    if (glm::length(look) > 1e-4f)
        transform().SetRotation(engine::EulerDegrees({0, glm::degrees(std::atan2(look.x, look.z)), 0}));
    // Signed angle about world up from (zombie - target) to the target's facing.
    const engine::Vec3 from = own - goal;
    const engine::Vec3 to = target->transform().Forward();
    const engine::Vec2 a(from.x, from.z), b(to.x, to.z);
    // Cross and dot product of the flattened vectors go into atan2, so their lengths do not
    // matter. For a target facing +z, a zombie ahead of it gives 0, one at its +x side gives -90,
    // one at its -x side 90, and one behind 180 in size.
    const float angle = glm::degrees(std::atan2(a.y * b.x - a.x * b.y, a.x * b.x + a.y * b.y));
    if (targetIsPlayer) player->ZombieEating(angle);
}

// Frame does nothing in Wander, so the zombie ignores the runner until another operation changes
// its state.
void ZombieController::CancelGroke() {
    runAwayToWander = true;
    timer = 0;
    _zombieState = ZombieState::Wander;
    if (engine::Animator* anim = _animator.Get()) anim->Play("WalkA");
}

void ZombieController::OnUnpinned() {
    world().services().log().Log("unpinned");
}

// Path operations ------------------------------------------------------------------------------

void ZombieController::PathTo_(const engine::Vec3& goal) {
    engine::NavAgent* agent = _agent.Get();
    engine::NavPath path;
    if (agent->CalculatePath(goal, path))
        agent->SetPath(path);
    else
        agent->SetDestination(goal);
}

// Does nothing until Frame or CheckCloserEnemy has set a target. The goal is the target's position
// at this moment, so a moving target needs repeated calls.
void ZombieController::CalculatePathToPlayerFollow() {
    engine::NavAgent* agent = _agent.Get();
    engine::GameObject* target = _targetTransform.Get();
    if (!agent || !agent->IsActiveAndEnabled() || !target || _zombieState != ZombieState::Following) return;
    _attackLock = false;
    PathTo_(target->transform().Position());
}

void ZombieController::CalculatePathToPlayer() {
    engine::NavAgent* agent = _agent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return;
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) {
        CalculatePathToPlayerFollow();
    } else if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway &&
               _zombieState == ZombieState::RunAway) {
        ZuvoPlayerController* player = Player_();
        if (!player) return;
        _attackLock = false;
        const engine::Vec3 own = transform().Position();
        // The goal mirrors the runner through the zombie: with the zombie at x = 5 and the runner
        // at x = 2 it is 5 + (5 - 2) = 8. The flight therefore aims as far beyond the zombie as
        // the runner is near, and shortens as the runner closes in.
        PathTo_(own + (own - player->transform().Position()));
    }
}

// The runner is the one candidate, so this just refreshes target and distance. An attack under way
// keeps the target it has.
void ZombieController::CheckCloserEnemy() {
    if (_zombieMechanismBehaviour != ZombieMechanismBehaviour::Follow || _zombieState == ZombieState::Attack ||
        IsDead())
        return;
    ZuvoPlayerController* player = Player_();
    if (!player) return;
    _targetDistance = HorizontalDistanceTo_(player->transform().Position());
    _targetTransform = &player->gameObject();
}

// Damage ---------------------------------------------------------------------------------------

void ZombieController::DropArmour_(bool everyPiece) {
    DropSlot(headArmorsSkinned, headArmorsMesh, everyPiece, everyPiece);
    DropSlot(leftArmArmorsSkinned, leftArmArmorsMesh, everyPiece, everyPiece);
    DropSlot(rightArmArmorsSkinned, rightArmArmorsMesh, everyPiece, everyPiece);
    DropSlot(leftFootArmorsSkinned, leftFootArmorsMesh, everyPiece, everyPiece);
    // Every worn piece of the right foot comes off, even on a light hit.
    DropSlot(righFootArmorsSkinned, righFootArmorsMesh, true, everyPiece);
    DropSlot(bodyArmorsSkinned, bodyArmorsMesh, everyPiece, everyPiece);
}

void ZombieController::GetHitNew(float damage, TargetBodyPart bodyPart) {
    if (IsDead()) return;
    if (CoinHit* coinHit = _coinHit.Get()) coinHit->CoinHitParticle(transform().Position());
    // A head hit enlarges the head by a fixed step on each axis, so growth adds up over hits, and
    // the damage is scaled before it is taken from the health.
    if (bodyPart == TargetBodyPart::Head) {
        if (engine::GameObject* head = _headPart.Get())
            head->transform().SetLocalScale(head->transform().LocalScale() + engine::Vec3(kHeadGrowth));
        damage *= kHeadDamageFactor;
    }
    _health -= damage;
    // Health of exactly 0 already counts as a kill.
    if (_health > 0) {
        DropArmour_(false);
        return;
    }
    // Killed by hits: the body falls as a ragdoll in its hit skin. No reward, no counters and no
    // stage events, and it is not switched off by the usual death.
    _zombieState = ZombieState::Death;
    engine::Animator* anim = _animator.Get();
    if (anim) anim->ResetTrigger("Attack");
    if (skinId < static_cast<int>(_zombiSkins.size()))
        if (engine::GameObject* skin = _zombiSkins[static_cast<size_t>(skinId)].Get()) skin->SetActive(false);
    if (hitSkinId < static_cast<int>(_zombiHitSkins.size()))
        if (engine::GameObject* skin = _zombiHitSkins[static_cast<size_t>(hitSkinId)].Get()) skin->SetActive(true);
    if (Flicker* flicker = _flicker.Get()) flicker->FlickerCoroutine(kSinkDelay);
    DropArmour_(true);
    // The animator goes off before Die is called; left running, it would keep posing the body
    // against the ragdoll.
    if (anim) anim->SetEnabled(false);
    Count_(ZombieKill::Hits);
    if (ZombieDamageController* damageController = _damageController.Get()) {
        // The height of the capsule's centre, 1 standing or 0.5 crouched; without a collider the
        // standing value is used.
        const float y = _collider ? _collider->center.y : 1;
        ZuvoPlayerController* player = Player_();
        // Points from the zombie to the runner and is not normalised, so its length is their
        // distance. Without a runner the world's +z stands in.
        const engine::Vec3 direction =
            player ? player->transform().Position() - transform().Position() : engine::Vec3(0, 0, 1);
        damageController->Die(TargetBodyPart::Head, y, direction, false, false);
        damageController->DamageNew(y, false, TargetBodyPart::Head);
    }
}

// Kills ----------------------------------------------------------------------------------------

void ZombieController::Blow(bool player) {
    if (boss) {
        // A boss is worn down: it now sees the runner from anywhere and its head swells per blow.
        _targetSeeRange = 100;
        // Sent as a head hit, so the head factor applies to the damage as well. GetHitNew does its
        // own death test and finishes the boss when its health runs out, so Death_ is not
        // involved.
        GetHitNew(kBossBlow, TargetBodyPart::Head);
        return;
    }
    // Has to come before the effects: Death_ would refuse a second kill, but only after the
    // particle and the blast had played again.
    if (IsDead()) return;
    if (player)
        if (CoinHit* coinHit = _coinHit.Get()) coinHit->CoinHitParticle(transform().Position());
    ShowAll(_zombiSkins, false);
    if (ZombieDamageController* damage = _damageController.Get()) damage->BlowFX();
    Death_(player, ZombieKill::Blow);
}

void ZombieController::DieWithPainter() {
    if (IsDead()) return;
    _hit = true;
    if (engine::Animator* anim = _animator.Get()) {
        // Waiting triggers are cleared and the speed reset while the animator is still on, since
        // Death_ switches it off.
        anim->ResetTrigger("Attack");
        anim->ResetTrigger("ToDown");
        anim->SetFloat("Speed", 1);
    }
    Death_(false, ZombieKill::Painter);
    if (Flicker* flicker = _flicker.Get()) flicker->FlickerCoroutine(kSinkDelay);
    if (ZombieDamageController* damage = _damageController.Get())
        damage->Die(TargetBodyPart::Head, _collider ? _collider->center.y : 1, {0, 0, 1}, false, true);
}

// Plays the kill again even on a dead zombie; Death itself ignores the second call.
void ZombieController::DieWithVacuum() {
    _hit = true;
    if (engine::Animator* anim = _animator.Get()) {
        anim->ResetTrigger("Attack");
        anim->ResetTrigger("ToDown");
        anim->SetFloat("Speed", 1);
    }
    // Ahead of Die, so the colliders, agent and animator are already off when the damage
    // controller takes over the body.
    Death_(false, ZombieKill::Vacuum);
    if (ZombieDamageController* damage = _damageController.Get())
        damage->Die(TargetBodyPart::Head, _collider ? _collider->center.y : 1, {0, 0, 1}, false, false);
}

// The common end of the outright kills: it settles the level's bookkeeping once, then shuts the
// zombie's parts down. The look of the death is left to the callers.
void ZombieController::Death_(bool player, ZombieKill kill) {
    if (_zombieMechanismBehaviour != ZombieMechanismBehaviour::Follow &&
        _zombieMechanismBehaviour != ZombieMechanismBehaviour::RunAway)
        return;
    if (IsDead()) return;
    CancelInvoke();
    // Set before the lists and scripts are touched, so a kill of this zombie raised by one of
    // those scripts stops at the test above and nothing is counted twice.
    _zombieState = ZombieState::Death;
    Count_(kill);
    GameManager* gm = _gamePlayManager.Get();
    if (gm) {
        auto& all = gm->_allZombies;
        all.erase(std::remove(all.begin(), all.end(), engine::Ref<engine::GameObject>(&gameObject())), all.end());
        if (player) gm->UpdateCoinCount();
        // The placement lists the zombie's root, which holds this controller or its parent.
        auto& targets = gm->_stageTargets;
        // The parent is tried first and the zombie's own object only if the parent is not listed,
        // so at most one target is removed per kill.
        engine::Transform* parent = transform().Parent();
        auto held = [&](engine::GameObject* o) {
            return std::find(targets.begin(), targets.end(), engine::Ref<engine::GameObject>(o));
        };
        if (parent && held(&parent->gameObject()) != targets.end())
            targets.erase(held(&parent->gameObject()));
        else if (held(&gameObject()) != targets.end())
            targets.erase(held(&gameObject()));
    }
    // The scripts run after the zombie has left _allZombies and _stageTargets but before
    // activeZombies drops, so they still find it included in that number.
    for (auto& ref : _eventingScripts)
        if (EventingScript* script = ref.Get()) script->ExecuteEvents();
    if (gm) {
        gm->activeZombies -= 1;
        if (gm->_makeNoise) gm->_makeNoise->PlaySFX(kDeathSound);
    }
    if (engine::NavAgent* agent = _agent.Get()) agent->SetEnabled(false);
    if (engine::CapsuleCollider* body = _collider.Get()) body->SetEnabled(false);
    if (engine::Animator* anim = _animator.Get()) anim->SetEnabled(false);
    // Covers the box colliders of the whole hierarchy, so no part of the body is left to block or
    // be struck.
    for (engine::BoxCollider* box : gameObject().GetComponentsInChildren<engine::BoxCollider>()) box->SetEnabled(false);
    if (DeactivateMe* later = deactivateMe.Get()) later->DeactivateMeProc(deactivateDelay);
    SetEnabled(false);
}

// Called once per death, by GetHitNew for Hits and by Death_ for the other kinds. Without a
// GameManager there is no tally to add to.
void ZombieController::Count_(ZombieKill kill) {
    if (GameManager* gm = _gamePlayManager.Get()) ZombieTally::Of(*gm).CountKill(kill);
}

// Walls in the zombie's way are knocked out of it.
void ZombieController::TriggerEnter(engine::Collider& other) {
    // Other triggers are ignored. The wall is switched off, not destroyed, so references to it
    // stay valid.
    if (!other.gameObject().CompareTag("WallCollider")) return;
    world().services().log().Log("WallCollider");
    other.gameObject().SetActive(false);
}

// Helpers --------------------------------------------------------------------------------------

ZuvoPlayerController* ZombieController::Player_() const {
    GameManager* gm = _gamePlayManager.Get();
    return gm ? gm->_zuvoPlayerController.Get() : nullptr;
}

// Measures on the ground plane: 3 along x and 4 along z give 5, whatever the difference in height.
float ZombieController::HorizontalDistanceTo_(const engine::Vec3& point) const {
    const engine::Vec3 own = transform().Position();
    return std::hypot(point.x - own.x, point.z - own.z);
}

// Layer 0 is the base layer. Without an animator it reports a transition, which makes callers hold
// back their trigger.
bool ZombieController::BaseLayerInTransition_() const {
    engine::Animator* anim = _animator.Get();
    return !anim || anim->IsInTransition(0);
}

}  // namespace game
