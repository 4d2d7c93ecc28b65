#pragma once
// The clocks of the world. Frame time is scaled by the time scale; inside a physics step it
// reads as the fixed step. Real time is the unscaled clock of the loop, not the wall clock,
// so a headless run with a fixed frame time replays exactly.

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    // Scaled game clock.
    double GameTime() const { return gameTime_; }
    double UnscaledTime() const { return realTime_; }
    double RealtimeSinceStartup() const { return realTime_; }
    long FrameCount() const { return frameCount_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // -1 means the platform default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }
    bool InPhysicsStep() const { return inPhysicsStep_; }

private:
    friend class World;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = kFixedDeltaTime;
    double gameTime_ = 0;
    double realTime_ = 0;
    double physicsTime_ = 0;
    long frameCount_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
