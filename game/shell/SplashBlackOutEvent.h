#pragma once
// The end event of the splash's black-out animation: releases the held load of the next scene.

#include "engine/scene/Component.h"

namespace game {

class SplashBlackOutEvent : public engine::Component {
public:
    void ActivateScene();
};

}  // namespace game
