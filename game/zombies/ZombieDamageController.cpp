/*
 * Plays out the bodily side of a zombie's wounds and death: blood and sound effects, limbs
 * breaking off, and the switch from an animated body to a ragdoll. State lives mostly in the
 * puppet, whose bones are kept out of physics by ResetDamage and let in by Die, DamageNew or
 * FlyRagdoll. Limb loss is recorded by the loose piece being active and by the shrunken muscle,
 * and ResetDamage restores only the muscle scales. The effects are borrowed from the shared
 * GameManager, so zombies take them from one another.
 */
#include "game/zombies/ZombieDamageController.h"

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/zombies/ZombieTally.h"

namespace game {

// The strings are data, not identifiers, so renaming a C++ method does not change them.
// BreakBodyPart asks for DropSFX by its string, and the two spellings must stay equal.
ZUVO_COMPONENT(ZombieDamageController, engine::Component) {
    t.Field("_gamePlayManager", &ZombieDamageController::_gamePlayManager);
    t.Field("ragdollPuppet", &ZombieDamageController::ragdollPuppet);
    t.Field("puppetBehaviour", &ZombieDamageController::puppetBehaviour);
    t.Field("_leftArmMuscleIndex", &ZombieDamageController::_leftArmMuscleIndex);
    t.Field("_rightArmMuscleIndex", &ZombieDamageController::_rightArmMuscleIndex);
    t.Field("_spineMuscleIndex", &ZombieDamageController::_spineMuscleIndex);
    t.Field("_leftArmJoints", &ZombieDamageController::_leftArmJoints);
    t.Field("_rightArmJoints", &ZombieDamageController::_rightArmJoints);
    t.Field("_headJoint", &ZombieDamageController::_headJoint);
    t.Field("_leftArmParts", &ZombieDamageController::_leftArmParts);
    t.Field("_rightArmParts", &ZombieDamageController::_rightArmParts);
    t.Field("_headPart", &ZombieDamageController::_headPart);
    t.Field("dontBreakParts", &ZombieDamageController::dontBreakParts);
    t.Field("zombiePaintWeight", &ZombieDamageController::zombiePaintWeight);
    t.Method("BreakLeftArm", &ZombieDamageController::BreakLeftArm);
    t.Method("BreakRightArm", &ZombieDamageController::BreakRightArm);
    t.Method("BlowFX", &ZombieDamageController::BlowFX);
    t.Method("DropSFX", &ZombieDamageController::DropSFX);
}

namespace {

// The pointer reaches into the puppet's own muscle vector, so use it at once and don't keep it
// across a change to that vector. An index of -1 means "no muscle" and yields null.
engine::Muscle* MuscleAt(engine::Puppet* puppet, int index) {
    if (!puppet || index < 0 || index >= static_cast<int>(puppet->muscles.size())) return nullptr;
    return &puppet->muscles[static_cast<size_t>(index)];
}

// A limb has two transforms to resize, the muscle's target and its own bone, and each may be
// missing without stopping the other. Breaking gives them different scales; ResetDamage sets both
// back to 1.
void ScaleMuscle(engine::Puppet* puppet, int index, float targetScale, float muscleScale) {
    engine::Muscle* muscle = MuscleAt(puppet, index);
    if (!muscle) return;
    if (engine::GameObject* target = muscle->target.Get()) target->transform().SetLocalScale(engine::Vec3(targetScale));
    if (engine::Transform* bone = muscle->MuscleTransform()) bone->SetLocalScale(engine::Vec3(muscleScale));
}

// A list that is too short and an empty slot both come back as null, so parts may be left
// unassigned in the lists.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

// The -1 for a missing entry is turned away by MuscleAt, so a piece without a muscle index still
// breaks off but shrinks nothing.
int At(const std::vector<int>& list, size_t i) {
    return i < list.size() ? list[i] : -1;
}

}  // namespace

// Stays null when the world holds no GameManager; blood, sounds, blow effects and the limb tally
// are then skipped while the ragdoll still works.
void ZombieDamageController::Created() {
    _gamePlayManager = world().FindFirst<GameManager>();
}

// Undoes a death so the zombie can be used again: limbs regain their size, the puppet is revived
// and follows the animation, and its bones leave physics last. The kill duration goes back to 0
// because Die sets it to 1.
void ZombieDamageController::ResetDamage() {
    engine::Puppet* puppet = ragdollPuppet.Get();
    for (const std::vector<int>* list : {&_leftArmMuscleIndex, &_rightArmMuscleIndex, &_spineMuscleIndex})
        for (int index : *list) ScaleMuscle(puppet, index, 1, 1);
    if (puppet) {
        puppet->killDuration = 0;
        puppet->Resurrect();
        puppet->blendTime = 0;
        puppet->SetMode(engine::PuppetMode::Kinematic);
    }
    BonesInSimulation_(false);
    zombiePaintWeight = 10;
}

// A living zombie is hit by its own collider and its bones only follow the animation, so they
// stay out of the physics world (hundreds of zombies would otherwise move thousands of bodies
// every step); they join it, where the animation left them, once the ragdoll is let go.
void ZombieDamageController::BonesInSimulation_(bool in) {
    engine::Puppet* puppet = ragdollPuppet.Get();
    if (!puppet) return;
    for (engine::Muscle& muscle : puppet->muscles)
        if (engine::Rigidbody* body = muscle.rigidbody.Get()) {
            // A bone can carry several colliders, and each was switched off together with its
            // body, so enabling the body alone would leave it without shapes.
            for (engine::Collider* shape : body->gameObject().GetComponents<engine::Collider>())
                shape->SetEnabled(in);
            body->SetEnabled(in);
        }
}

// There is one blood object for the whole level. It is moved while inactive and then activated
// again, so a second wound takes the effect away from the first.
void ZombieDamageController::BloodFX(engine::Vec3 position) {
    GameManager* gm = _gamePlayManager.Get();
    engine::GameObject* blood = gm ? gm->_zombieBloodFX.Get() : nullptr;
    if (!blood) return;
    blood->SetActive(false);
    blood->transform().SetPosition(position);
    blood->SetActive(true);
}

// The offset is along the world axes and ignores which way the zombie faces. With yPos 1 the wound
// lies 0.8 to 1.2 above the zombie's position and up to 0.1 to either side.
engine::Vec3 ZombieDamageController::TorsoWound_(float yPos) {
    engine::Random& random = world().random();
    return transform().Position() + engine::Vec3(random.Range(-0.1f, 0.1f), yPos + random.Range(-0.2f, 0.2f), 0);
}

void ZombieDamageController::PlayKillSound_() {
    GameManager* gm = _gamePlayManager.Get();
    if (gm && gm->_makeNoise) gm->_makeNoise->PlaySFX(kKillSound);
}

// The puppet is let go: simulated, unpinned, every body free and pushed by force.
void ZombieDamageController::Throw_(const engine::Vec3& force) {
    engine::Puppet* puppet = ragdollPuppet.Get();
    if (!puppet) return;
    // The bones must join the simulation before the push below, since a body outside it has
    // nothing to move.
    BonesInSimulation_(true);
    puppet->SetMode(engine::PuppetMode::Active);
    if (engine::PuppetBehaviour* behaviour = puppetBehaviour.Get()) behaviour->Unpin();
    for (engine::Muscle& muscle : puppet->muscles)
        if (engine::Rigidbody* body = muscle.rigidbody.Get()) {
            body->isKinematic = false;
            if (force != engine::Vec3(0)) body->AddForce(force);
        }
}

void ZombieDamageController::Die(TargetBodyPart bodyPart, float yPos, engine::Vec3, bool, bool dontFly) {
    world().services().log().Log("Active");
    const engine::GameObject* head = _headJoint.Get();
    // Here none counts as a head wound, unlike in DamageNew, where it bleeds at the torso. Without
    // a head joint the blood falls back to the torso as well.
    const bool atHead = bodyPart == TargetBodyPart::none || bodyPart == TargetBodyPart::Head;
    BloodFX(atHead && head ? head->transform().Position() : TorsoWound_(yPos));
    if (!dontFly) Throw_(engine::Vec3(0));
    // Repeats what Throw_ did, except with dontFly: then this is the only call that brings the
    // bones into physics, and the puppet is killed without being unpinned first.
    BonesInSimulation_(true);
    if (engine::Puppet* puppet = ragdollPuppet.Get()) {
        puppet->killDuration = 1;
        puppet->Kill();
    }
    PlayKillSound_();
}

void ZombieDamageController::DamageNew(float yPos, bool dontBreak, TargetBodyPart bodyPart) {
    // Two throws in three go straight ahead along the course, one in six to each side.
    engine::Random& random = world().random();
    // Both numbers are drawn on every call, even if the throw goes straight, so the count of
    // random draws doesn't depend on the outcome. A magnitude of 1000 with side 0 gives the force
    // (-1000, 1500, 2500).
    const float magnitude = random.Range(800.0f, 1400.0f);
    const int side = random.Range(0, 6);
    engine::Vec3 force(0, 1500, 4000);
    if (side == 0) force = {-magnitude, 1500, 2500};
    if (side == 1) force = {magnitude, 1500, 2500};

    auto jointPosition = [](const std::vector<engine::Ref<engine::GameObject>>& joints, size_t i,
                            engine::Vec3 fallback) {
        const engine::GameObject* joint = At(joints, i);
        return joint ? joint->transform().Position() : fallback;
    };
    const engine::Vec3 here = transform().Position();
    switch (bodyPart) {
        case TargetBodyPart::Head:
            BloodFX(_headJoint ? _headJoint->transform().Position() : here);
            break;
        case TargetBodyPart::LUpArm: BloodFX(jointPosition(_leftArmJoints, 1, here)); break;
        case TargetBodyPart::RUpArm: BloodFX(jointPosition(_rightArmJoints, 1, here)); break;
        case TargetBodyPart::LLowArm: BloodFX(jointPosition(_leftArmJoints, 0, here)); break;
        case TargetBodyPart::RLowArm: BloodFX(jointPosition(_rightArmJoints, 0, here)); break;
        case TargetBodyPart::Body:
        case TargetBodyPart::none: BloodFX(TorsoWound_(yPos)); break;
        // Any other body part ends the call here, with no blood, throw or break.
        default: return;
    }
    Throw_(force);

    if (bodyPart == TargetBodyPart::none || dontBreak) return;
    switch (bodyPart) {
        // The head has no muscle list of its own: the first entry of _spineMuscleIndex is the
        // muscle that shrinks with it.
        case TargetBodyPart::Head: BreakBodyPart(_headPart.Get(), _headJoint.Get(), At(_spineMuscleIndex, 0)); break;
        case TargetBodyPart::LUpArm: BreakPieces_(_leftArmParts, _leftArmJoints, _leftArmMuscleIndex, 1); break;
        case TargetBodyPart::RUpArm: BreakPieces_(_rightArmParts, _rightArmJoints, _rightArmMuscleIndex, 1); break;
        case TargetBodyPart::LLowArm: BreakPieces_(_leftArmParts, _leftArmJoints, _leftArmMuscleIndex, 0); break;
        case TargetBodyPart::RLowArm: BreakPieces_(_rightArmParts, _rightArmJoints, _rightArmMuscleIndex, 0); break;
        default: break;
    }
}

void ZombieDamageController::BreakPieces_(std::vector<engine::Ref<engine::GameObject>>& pieces,
                                          std::vector<engine::Ref<engine::GameObject>>& joints,
                                          const std::vector<int>& muscles, int last) {
    // Slot 0 is the lower arm and slot 1 the upper, so losing the upper arm (last = 1) takes the
    // lower one too, while last = 0 leaves the upper arm in place.
    for (int i = 0; i <= last; ++i) {
        const auto k = static_cast<size_t>(i);
        BreakBodyPart(At(pieces, k), At(joints, k), At(muscles, k));
    }
}

// A part breaks off once: the loose piece appears at the joint and tumbles away while the limb
// left on the body shrinks out of sight.
void ZombieDamageController::BreakBodyPart(engine::GameObject* piece, engine::GameObject* joint, int muscleIndex) {
    // An active piece marks a part already lost. Stopping here keeps a repeated hit from moving
    // the piece back to the joint or counting the limb twice.
    if (!piece || piece->ActiveSelf()) return;
    piece->SetActive(true);
    const engine::Vec3 at = joint ? joint->transform().Position() : transform().Position();
    piece->transform().SetPosition(at);
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->angularVelocity = {0, 5, 5};
    BloodFX(at);
    ScaleMuscle(ragdollPuppet.Get(), muscleIndex, kLimbShrink, kMuscleShrink);
    Invoke("DropSFX", 1);
    if (GameManager* gm = _gamePlayManager.Get()) ZombieTally::Of(*gm).limbsBroken += 1;
}

// The draw gives 0 or 1: either the lower arm alone or the whole arm.
void ZombieDamageController::BreakLeftArm() {
    BreakPieces_(_leftArmParts, _leftArmJoints, _leftArmMuscleIndex, world().random().Range(0, 2));
}

void ZombieDamageController::BreakRightArm() {
    BreakPieces_(_rightArmParts, _rightArmJoints, _rightArmMuscleIndex, world().random().Range(0, 2));
}

// The arguments are ignored: every body gets the same push up and forward, with no blood and no
// broken limbs. The kill sound plays even when there is no puppet.
void ZombieDamageController::FlyRagdoll(TargetBodyPart, float, engine::Vec3) {
    PlayKillSound_();
    engine::Puppet* puppet = ragdollPuppet.Get();
    if (!puppet) return;
    BonesInSimulation_(true);
    puppet->SetMode(engine::PuppetMode::Active);
    if (engine::PuppetBehaviour* behaviour = puppetBehaviour.Get()) behaviour->Unpin();
    for (engine::Muscle& muscle : puppet->muscles)
        if (engine::Rigidbody* body = muscle.rigidbody.Get()) {
            body->isKinematic = false;
            body->AddForce({0, 2500, 2500});
        }
}

void ZombieDamageController::BlowFX() {
    GameManager* gm = _gamePlayManager.Get();
    if (gm && !gm->_zombieBlowFXs.objects.empty()) {
        EffectRing& ring = gm->_zombieBlowFXs;
        // Guards against an index left outside the list, which would otherwise read past its end.
        if (ring.index < 0 || ring.index >= static_cast<int>(ring.objects.size())) ring.index = 0;
        if (engine::GameObject* fx = ring.objects[static_cast<size_t>(ring.index)].Get()) {
            fx->SetActive(false);
            fx->transform().SetPosition(transform().Position() + engine::Vec3(0, 1.5f, 0));
            fx->SetActive(true);
            // Hidden with the stage it played in.
            LevelManagerSimple* level = gm->_levelManager.Get();
            StageZuvo* stage = level ? level->CurrentStage() : nullptr;
            if (stage && stage->stageObjects) fx->transform().SetParent(&stage->stageObjects->transform());
        }
        // Moves on even if the slot was empty, so one missing effect can't block the ring. With
        // three objects, index 2 is followed by (2 + 1) % 3 = 0.
        ring.index = (ring.index + 1) % static_cast<int>(ring.objects.size());
    }
    PlayKillSound_();
}

}  // namespace game
