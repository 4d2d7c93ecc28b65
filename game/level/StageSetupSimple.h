#pragma once
// Marks a stage root of a level: its music track and the object holding its content.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class StageSetupSimple : public engine::Component {
public:
    int musicType = 0;
    engine::Ref<engine::GameObject> stageObjects;
};

}  // namespace game
