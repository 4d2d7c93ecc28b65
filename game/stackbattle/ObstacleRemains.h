#pragma once
// What a felled cylinder or domino leaves behind: a body that fades out, and for the last one
// of a row or level, a hex pickup that slides out along the track and pulses once.

#include "engine/math/Types.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

constexpr float kFadeTime = 0.3f;
constexpr float kFadedAlpha = 0.01f;

// Fades the body's own material to nearly clear, in the blend mode that can show it.
void FadeBody(engine::World& world, engine::GameObject& body, float delay);

// A copy of the pickup template at position, sliding to position + offset.
void LeavePickup(engine::World& world, const engine::GameObject& pickupTemplate, const engine::Vec3& position,
                 const engine::Vec3& offset);

}  // namespace game
