#pragma once
// The large woman who judges a decoration run: she idles in one of two poses, reacts happy (one
// of seventeen ways) or upset (one of two), plays her end reactions, and shows a lipstick stroke
// with a glitter that stays.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/player/JewelleryRecords.h"

namespace engine {
class Animator;
}

namespace game {

class GameManager;
class JewelleryHolder;

class WomanBigController : public engine::Component {
public:
    static constexpr int kHappyVariants = 17;
    static constexpr int kUpsetVariants = 2;
    static constexpr int kIdleVariants = 2;
    static constexpr float kLipstickTime = 1;

    engine::Ref<JewelleryHolder> jewelleryHolder;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::Animator> _ANIMATOR;
    ObjectList lipsPiriltis;
    engine::Ref<engine::GameObject> lipsstickAnimation;
    bool run = false;

    void Setup();
    void EndTrigger();
    void EndIdleTrigger();
    void Upset();
    void Happy();
    void PlayLipstickAnimation();
    engine::Routine StopLipstickAnimationIE();

private:
    // The level's judge (herself when the level names none).
    WomanBigController& Judge_();
    void Idle_();
};

}  // namespace game
