#pragma once
// The customer list of a walking-crowd scene; it does nothing itself.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class NavMashCustomerAI : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> customerList;
    std::vector<engine::Ref<engine::GameObject>> customerTarget;  // starts empty
};

}  // namespace game
