#pragma once
// Turns a zombie's kill or hit into physical effects: blood at the wound, the body let go as a
// ragdoll puppet and thrown, limbs that break off and fall as loose pieces, and the blow-apart
// effect. The blood and blow effects are the level's own pooled objects.

#include <vector>

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/zombies/ZombieTypes.h"

namespace engine {
class Puppet;
class PuppetBehaviour;
}  // namespace engine

namespace game {

class GameManager;

class ZombieDamageController : public engine::Component {
public:
    static constexpr int kKillSound = 18;
    static constexpr float kLimbShrink = 0.01f;
    static constexpr float kMuscleShrink = 0.5f;

    engine::Ref<GameManager> _gamePlayManager;
    engine::Ref<engine::Puppet> ragdollPuppet;
    engine::Ref<engine::PuppetBehaviour> puppetBehaviour;
    std::vector<int> _leftArmMuscleIndex{9, 8};
    std::vector<int> _rightArmMuscleIndex{12, 11};
    std::vector<int> _spineMuscleIndex{14, 7};
    // Index 0 the lower-arm joint, 1 the upper-arm joint.
    std::vector<engine::Ref<engine::GameObject>> _leftArmJoints, _rightArmJoints;
    engine::Ref<engine::GameObject> _headJoint;
    // Loose pieces, inactive until broken off: index 0 lower arm, 1 upper arm.
    std::vector<engine::Ref<engine::GameObject>> _leftArmParts, _rightArmParts;
    engine::Ref<engine::GameObject> _headPart;
    bool dontBreakParts = true;
    int zombiePaintWeight = 10;

    void Created() override;

    void ResetDamage();
    void Die(TargetBodyPart bodyPart, float yPos, engine::Vec3 direction, bool isFPS, bool dontFly);
    void DamageNew(float yPos, bool dontBreakParts, TargetBodyPart bodyPart);
    void FlyRagdoll(TargetBodyPart bodyPart, float yPos, engine::Vec3 direction);
    void BlowFX();
    void BreakLeftArm();
    void BreakRightArm();
    void EnableRequiredMarbles(int) {}
    void DropSFX() {}

    void BloodFX(engine::Vec3 position);
    void BreakBodyPart(engine::GameObject* piece, engine::GameObject* joint, int muscleIndex);

private:
    engine::Vec3 TorsoWound_(float yPos);
    void Throw_(const engine::Vec3& force);
    void BonesInSimulation_(bool in);
    void PlayKillSound_();
    void BreakPieces_(std::vector<engine::Ref<engine::GameObject>>& pieces,
                      std::vector<engine::Ref<engine::GameObject>>& joints, const std::vector<int>& muscles,
                      int last);
};

}  // namespace game
