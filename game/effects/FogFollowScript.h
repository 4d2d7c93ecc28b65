#pragma once
// Slides the level's fog offset from `current` to `target` over about two and a half seconds.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
struct Material;
}

namespace game {

class LevelManagerSimple;

class FogFollowScript : public engine::Component {
public:
    static constexpr float kRate = 0.4f;

    engine::Ref<LevelManagerSimple> _gameManager;
    float current = 0;
    float target = 0;
    float x = 0;  // the value last written
    // Declared for content; not read.
    bool startWorking = false;
    engine::Ref<engine::GameObject> fogObject;
    float fogDensity = 0;
    bool changeFogDensity = false;

    void Started() override;
    void Call();

private:
    engine::Routine SlideIE();
};

}  // namespace game
