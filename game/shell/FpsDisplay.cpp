/*
 * Sums per-frame rates over an interval of unscaled time, writes their mean to the label and
 * starts over.
 */
#include "game/shell/FpsDisplay.h"

#include <cstdio>

#include "engine/loop/Time.h"
#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(FpsDisplay, engine::Component) {
    t.Field("updateInterval", &FpsDisplay::updateInterval);
}

void FpsDisplay::Started() {
    label = GetComponent<engine::Text>();
    timeleft = updateInterval;
}

void FpsDisplay::Frame() {
    engine::Text* text = label.Get();
    if (!text) return;
    const float dt = time().UnscaledDeltaTime();
    // A zero frame time would divide by zero below.
    if (dt <= 0) return;
    timeleft -= dt;
    accum += time().TimeScale() / dt;
    frames += 1;
    if (timeleft <= 0) {
        char shown[48];
        // Frames of 0.02 s and 0.01 s at scale 1 add 50 and 100, showing 75.00.
        std::snprintf(shown, sizeof shown, "FrameRate = %.2f", static_cast<double>(accum / frames));
        text->text = shown;
        accum = 0;
        frames = 0;
        timeleft = updateInterval;
    }
}

}  // namespace game
