#pragma once
// A frame-rate readout on a text label: "FrameRate = 59.94", refreshed every updateInterval.
// It averages time scale / frame time, so a paused game reads 0.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace game {

class FpsDisplay : public engine::Component {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    float frames = 0;
    float timeleft = 0;
    engine::Ref<engine::Text> label;

    void Started() override;
    void Frame() override;
};

}  // namespace game
