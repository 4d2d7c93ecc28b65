#pragma once
// Animation-event receivers on the runner's model: footsteps (silent) and the drop line.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;
class MakeNoiseZuvo;
class ZuvoPlayerController;

class AnimationSoundEvents : public engine::Component {
public:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<MakeNoiseZuvo> _makeNoise;
    engine::Ref<ZuvoPlayerController> _zuvoPlayerController;

    void Setup();
    void FootStep();
    void Drop();
};

}  // namespace game
