/*
 * Registers the component with reflection, exposing customerList but not customerTarget.
 */
#include "game/stackbattle/NavMashCustomerAI.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(NavMashCustomerAI, engine::Component) {
    t.Field("customerList", &NavMashCustomerAI::customerList);
}

}  // namespace game
