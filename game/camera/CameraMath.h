#pragma once
// Interpolations the follow rig smooths with.

#include "engine/math/Types.h"

namespace game {

// Spherical interpolation of two vectors: the direction turns from a's toward b's at a constant
// rate while the length goes linearly. A zero vector has no direction, so that case is linear.
engine::Vec3 SlerpVector(const engine::Vec3& a, const engine::Vec3& b, float t);

// Normalised linear interpolation of rotations along the shorter way round.
engine::Quat NlerpRotation(const engine::Quat& a, const engine::Quat& b, float t);

}  // namespace game
