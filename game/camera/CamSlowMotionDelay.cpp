/*
 * Lowers the global time scale for a span of real time and then sets it back to 1. Both kinds of
 * span share one routine handle and one running flag, so starting one stops the other first. The
 * stage-event span also raises a flag on the shared context, and the plain span declines to start
 * while that flag is up.
 */
#include "game/camera/CamSlowMotionDelay.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "game/shell/ZuvoPrefab.h"

namespace game {

ZUVO_COMPONENT(CamSlowMotionDelay, engine::Component) {
    t.Field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale);
    t.Method("SlowMotionEffect", &CamSlowMotionDelay::SlowMotionEffect);
    t.Method("EndMotionEffect", &CamSlowMotionDelay::EndMotionEffect);
    t.Method("StartSlowMotionDelayNew", &CamSlowMotionDelay::StartSlowMotionDelayNew);
    t.Method("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
}

// Real time, so lowering the scale does not stretch a span.
double CamSlowMotionDelay::Now_() const {
    return time().RealtimeSinceStartup();
}

void CamSlowMotionDelay::SetFlag_(bool on) {
    if (!_zuvoPrefab) _zuvoPrefab = ZuvoPrefab::Find(world());
    if (ZuvoPrefab* context = _zuvoPrefab.Get()) context->slowMotionEffect = on;
}

// A stopped routine never reaches its closing lines, so the scale and the context flag stay as
// they were; the caller has to set them.
void CamSlowMotionDelay::StopSpans_() {
    StopRoutine(span_);
    running_ = false;
}

// Stage-event span ----------------------------------------------------------------------------

void CamSlowMotionDelay::SlowMotionEffect(float duration) {
    StopSpans_();
    running_ = true;
    span_ = StartRoutine(SlowMotionEffectIE(duration));
}

engine::Routine CamSlowMotionDelay::SlowMotionEffectIE(float duration) {
    SetFlag_(true);
    world().time().SetTimeScale(kStageEventTimeScale);
    double start = Now_();
    for (;;) {
        co_await engine::NextFrame();
        engine::Time& clock = world().time();
        if (clock.TimeScale() == 0) {
            // Paused: the span counts its whole length again once play resumes.
            start = Now_();
        } else if (clock.TimeScale() == 1) {
            // Only a scale of exactly 1 is overridden; any other non-zero value set meanwhile
            // stays.
            clock.SetTimeScale(kStageEventTimeScale);
        }
        if (Now_() >= start + duration) break;
    }
    world().time().SetTimeScale(1);
    SetFlag_(false);
    running_ = false;
}

void CamSlowMotionDelay::EndMotionEffect() {
    StopSpans_();
    SetFlag_(false);
    world().time().SetTimeScale(1);
}

// Plain span ----------------------------------------------------------------------------------

void CamSlowMotionDelay::StartSlowMotionDelayNew(float duration) {
    if (!_zuvoPrefab) _zuvoPrefab = ZuvoPrefab::Find(world());
    // The flag lives on the context, so this also holds when another component raised it. A
    // running plain span is replaced instead: a 1 s call made 0.4 s into one ends at 1.4 s.
    if (_zuvoPrefab && _zuvoPrefab->slowMotionEffect) return;
    StopSpans_();
    running_ = true;
    span_ = StartRoutine(PlainSpanIE(duration));
}

engine::Routine CamSlowMotionDelay::PlainSpanIE(float duration) {
    world().time().SetTimeScale(slowMotionTimeScale);
    const double start = Now_();
    for (;;) {
        // Real time still counts while paused: a 1 s span paused from 0.5 s to 3 s ends on the
        // first frame after play resumes.
        co_await engine::NextFrame();
        // Ending during a pause would set normal speed under the pause menu and unpause the game.
        if (world().time().TimeScale() == 0) continue;
        if (Now_() >= start + duration) break;
    }
    world().time().SetTimeScale(1);
    running_ = false;
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    StartSlowMotionDelayNew(duration);
}

void CamSlowMotionDelay::Destroyed() {
    // Without a span of its own it leaves the scale and flag alone, since something else may have
    // set them.
    if (!running_) return;
    running_ = false;
    SetFlag_(false);
    world().time().SetTimeScale(1);
}

}  // namespace game
