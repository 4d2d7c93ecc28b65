#pragma once
// Slows the whole game for a dramatic moment by lowering the global time scale for a span of
// real time, then restores it. The stage-event span also raises the context's slowMotionEffect,
// which plays the music and sounds at half pitch; it holds through a pause and reasserts its
// scale when something else sets normal speed. The plain span is shorter and quieter.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ZuvoPrefab;

class CamSlowMotionDelay : public engine::Component {
public:
    static constexpr float kStageEventTimeScale = 0.3f;

    float slowMotionTimeScale = 0.2f;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;

    void SlowMotionEffect(float duration);
    void EndMotionEffect();
    // Refused while the stage-event span runs.
    void StartSlowMotionDelayNew(float duration);
    // The runner's finish and falls: a short plain span.
    void StartSlowMotionDelay(float duration);

    bool Running() const { return running_; }

    // A span cut off by leaving the level must not leave the next one slow or low-pitched.
    void Destroyed() override;

private:
    engine::Routine SlowMotionEffectIE(float duration);
    engine::Routine PlainSpanIE(float duration);
    void StopSpans_();
    void SetFlag_(bool on);
    double Now_() const;

    engine::RoutineHandle span_;
    bool running_ = false;
};

}  // namespace game
