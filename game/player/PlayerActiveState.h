#pragma once
// A hook on the runner's animator: the first time its animation state is entered (an
// animation event at the state's start calls OnStateEnter) it takes the runner it animates.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ZuvoPlayerController;

class PlayerActiveState : public engine::Component {
public:
    engine::Ref<ZuvoPlayerController> _playerController;

    void OnStateEnter();
};

}  // namespace game
