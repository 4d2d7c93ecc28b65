#pragma once
// The decoration slots of a hand: rings on each segment of each finger, nails, bracelets.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

struct Bogum {
    ObjectList ringsGood, ringsBad;
};

struct NailTypes {
    engine::Ref<engine::GameObject> nailLong, nailShort;
};

struct Finger {
    std::vector<Bogum> bogums;
    std::vector<NailTypes> nailTypes;
    engine::Ref<engine::GameObject> nailPurple, morluk, nailParticleFX, hitBreakParticleFX;
};

struct BraceletPosition {
    ObjectList bracelets;
};

struct Hand {
    std::vector<Finger> fingers;
    std::vector<BraceletPosition> breceletPositions;
};

}  // namespace game
