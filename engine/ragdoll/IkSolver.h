#pragma once
// How strongly an inverse-kinematics pass would bend a limb towards its goal. The weights are
// kept for the game to fade (a dead character lets go of its aim); no solving is done here.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class IkSolver : public Component {
public:
    Ref<GameObject> target;
    float positionWeight = 1;  // 0..1
    float rotationWeight = 1;  // 0..1
};

}  // namespace engine
