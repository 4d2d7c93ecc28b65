#pragma once
// A light that flickers like a flame (its intensity jumps around its starting value ten times a
// second) or blinks like a broken lamp (on for about a second, off for about a fifth), or both.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Light;
}

namespace game {

class LightScript : public engine::Component {
public:
    static constexpr float kFirstCall = 0.5f, kEvery = 0.1f;

    engine::Ref<engine::Light> _light;
    bool blink = false;
    bool flame = false;
    float defaultInst = 1;

    void Created() override;
    void FlameLight();
    void BlinkLight();
};

}  // namespace game
