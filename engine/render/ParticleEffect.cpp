/*
 * Runs the emitter's clock, turns the emission rate into whole particles and ages them until they
 * die. Frame works in a fixed order: age and move what is out, remove the dead, then emit. A new
 * particle therefore isn't aged until the next frame, and room freed by the dead can be used at
 * once. Starting, enabling and disabling the component go through the same Play, Stop and Clear
 * that callers use.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(ParticleEffect, Component) {
    t.Field("playOnAwake", &ParticleEffect::playOnAwake);
    t.Field("loop", &ParticleEffect::loop);
    t.Field("duration", &ParticleEffect::duration);
    t.Field("startColor", &ParticleEffect::startColor);
    t.Field("startSize", &ParticleEffect::startSize);
    t.Field("startLifetime", &ParticleEffect::startLifetime);
    t.Field("startSpeed", &ParticleEffect::startSpeed);
    t.Field("gravityModifier", &ParticleEffect::gravityModifier);
    t.Field("emissionRate", &ParticleEffect::emissionRate);
    t.Field("maxParticles", &ParticleEffect::maxParticles);
    t.Field("coneAngle", &ParticleEffect::coneAngle);
    t.Field("useUnscaledTime", &ParticleEffect::useUnscaledTime);
    t.Field("deactivateWhenDone", &ParticleEffect::deactivateWhenDone);
    t.Method("Play", &ParticleEffect::Play);
    t.Method("Stop", &ParticleEffect::Stop);
    t.Method("Clear", &ParticleEffect::Clear);
    t.Method("Emit", &ParticleEffect::Emit);
}

// Particles already out stay and still count against maxParticles; call Clear as well for an empty
// start.
void ParticleEffect::Play() {
    playing_ = true;
    time_ = 0;
    pending_ = 0;
}

void ParticleEffect::Stop() {
    playing_ = false;
    pending_ = 0;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Emit(int count) {
    // Measured once before the loop, as each Spawn raises the count. If maxParticles drops below
    // the present count, the room is 0, not negative.
    const int room = std::max(0, maxParticles - ParticleCount());
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleEffect::Started() {
    started_ = true;
    if (playOnAwake) Play();
}

void ParticleEffect::Enabled() {
    // The first time waits for Started, so fields set right after AddComponent count.
    if (started_ && playOnAwake) Play();
}

void ParticleEffect::Disabled() {
    Stop();
    Clear();
}

void ParticleEffect::Spawn() {
    Random& random = world().random();
    // Uniform over the spherical cap of the cone.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // Drawing the cosine evenly spreads directions evenly by area. At 0 degrees cosMax is 1 and
    // all go straight ahead; at 180 it is -1 and they cover the whole sphere.
    const float cosTheta = 1 - random.Value() * (1 - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    const Vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);

    Particle p;
    p.position = transform().Position();
    p.velocity = transform().Rotation() * local * startSpeed;
    p.color = startColor;
    p.size = startSize;
    // A startLifetime of zero or less becomes 0.0001 s, so lifetime stays positive.
    p.lifetime = std::max(startLifetime, 1e-4f);
    particles_.push_back(p);
}

void ParticleEffect::Frame() {
    const float dt = useUnscaledTime ? time().UnscaledDeltaTime() : time().DeltaTime();
    if (dt <= 0) return;

    // Where particles are is only ever drawn; when they die steers emission and the switch-off,
    // so a world that draws nothing still ages them (and draws the same random numbers).
    if (world().NothingDrawn()) {
        for (Particle& p : particles_) p.age += dt;
    } else {
        const Vec3 fall(0, -kGravity * gravityModifier * dt, 0);
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += fall;
            p.position += p.velocity * dt;
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    // Emission covers the part of this frame that lies inside the cycle.
    float emitTime = dt;
    // With duration 5, time_ 4.9 and dt 0.2, only about 0.1 s counts; past the end it is 0.
    if (!loop) emitTime = std::max(0.0f, std::min(time_ + dt, duration) - time_);
    time_ += dt;
    if (loop && duration > 0) time_ = std::fmod(time_, duration);
    pending_ += std::max(0.0f, emissionRate) * emitTime;
    const int due = static_cast<int>(pending_);
    // At 10 per second and 0.016 s frames, 0.16 is owed each time: the seventh frame reaches 1.12,
    // emits one and carries 0.12. Particles that Emit has no room for are dropped, not owed.
    pending_ -= static_cast<float>(due);
    Emit(due);
    // The end of the cycle alone isn't enough: particles emitted near it must die first.
    if (!loop && time_ >= duration && particles_.empty()) {
        playing_ = false;
        if (deactivateWhenDone) gameObject().SetActive(false);
    }
}

}  // namespace engine
