#pragma once
// Marks a particle effect object for content; it has no behaviour of its own.

#include "engine/scene/Component.h"

namespace game {

class PEDestoryTimed : public engine::Component {};

}  // namespace game
