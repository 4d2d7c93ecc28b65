/*
 * Compares the object's pose with that of the frame before and feeds the difference into amp.
 * Started records the first pose, so the first Frame does not measure a jump from the origin; each
 * Frame then stores its pose for the next.
 */
#include "game/effects/MotionDetect.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(MotionDetect, engine::Component) {
    t.Field("targetMat", &MotionDetect::targetMat);
    t.Field("sensitivity", &MotionDetect::sensitivity);
    t.Field("decayRate", &MotionDetect::decayRate);
    t.Field("maxAmplitude", &MotionDetect::maxAmplitude);
    t.Field("amp", &MotionDetect::amp);
}

namespace {

// The short way round, so turning through 360 degrees counts as a small turn.
float AngleBetween(float from, float to) {
    // The result lies between -180 and 180: from 350 to 10 the plain difference of 340 becomes
    // -20.
    return std::remainder(from - to, 360.0f);
}

}  // namespace

void MotionDetect::Started() {
    lastPos = transform().Position();
    lastRot = transform().EulerAngles();
    amp = 0;
}

void MotionDetect::Frame() {
    const engine::Vec3 rotation = transform().EulerAngles();
    rotVec = {AngleBetween(lastRot.x, rotation.x), AngleBetween(lastRot.y, rotation.y),
              AngleBetween(lastRot.z, rotation.z)};
    speedVec = lastPos - transform().Position();
    // Four degrees of turning weigh as much as one unit of travel.
    movementDelta = glm::length(speedVec) + (std::fabs(rotVec.x) + std::fabs(rotVec.y) + std::fabs(rotVec.z)) * 0.25f;
    const float dt = time().DeltaTime();
    amp += sensitivity * dt * movementDelta;
    // The rate is squared: the default 0.2 removes 0.04 a second, so an amp of 1 takes 25 seconds
    // to fade at rest.
    amp -= decayRate * decayRate * dt;
    amp = std::clamp(amp, 0.0f, maxAmplitude);
    if (targetMat) targetMat->SetFloat("_Amp", amp);
    lastPos = transform().Position();
    lastRot = rotation;
}

}  // namespace game
