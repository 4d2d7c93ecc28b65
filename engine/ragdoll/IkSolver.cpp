/*
 * Registers the goal reference and the two weights, so that they can be read and written by name.
 */
#include "engine/ragdoll/IkSolver.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(IkSolver, Component) {
    t.Field("target", &IkSolver::target);
    t.Field("positionWeight", &IkSolver::positionWeight);
    t.Field("rotationWeight", &IkSolver::rotationWeight);
}

}  // namespace engine
