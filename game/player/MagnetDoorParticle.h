#pragma once
// Holds the effect object of a magnet door for the scene.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class MagnetDoorParticle : public engine::Component {
public:
    engine::Ref<engine::GameObject> particle;
};

}  // namespace game
