#pragma once
// Good and bad rings of a level's target, as content lists them; no behaviour.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

struct Bogum {
    std::vector<engine::Ref<engine::GameObject>> ringsGood;
    std::vector<engine::Ref<engine::GameObject>> ringsBad;
};

}  // namespace game
