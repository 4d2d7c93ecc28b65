#pragma once
// A particle emitter simulated without a device: each frame particles age, fall with gravity and
// move; the window layer draws them as camera-facing quads. Particles live in world space and
// leave from the object's position inside a cone around its Forward(). Every random draw comes
// from the world's random source, so a seed replays the same particles.

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Color color;
    float size = 1;
    float age = 0;       // seconds since it was emitted
    float lifetime = 1;  // it dies when age reaches this
};

class ParticleEffect : public Component {
public:
    static constexpr float kGravity = 9.81f;

    bool playOnAwake = true;  // plays when it first starts and whenever it is enabled again
    bool loop = true;
    float duration = 5;  // seconds of emission per cycle
    Color startColor = Color::White();
    float startSize = 1;
    float startLifetime = 5;
    float startSpeed = 5;
    float gravityModifier = 0;  // multiples of kGravity pulling down
    float emissionRate = 10;    // particles per second while emitting
    int maxParticles = 1000;
    float coneAngle = 25;  // half angle of the emission cone, degrees (180: every way)
    bool useUnscaledTime = false;
    // A one-shot effect switches its object off once its last particle has died, so a pool of
    // effects can play it again.
    bool deactivateWhenDone = false;

    // Starts (or restarts) emission from the beginning of a cycle.
    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    // Removes every particle.
    void Clear();
    // Emits count particles now, playing or not, up to maxParticles.
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && (loop || time_ < duration); }
    // Playing, or particles still out.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return time_; }

    void Started() override;
    void Enabled() override;
    void Disabled() override;
    void Frame() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    float time_ = 0;
    float pending_ = 0;  // fractional particles owed by the emission rate
    bool playing_ = false;
    bool started_ = false;
};

}  // namespace engine
