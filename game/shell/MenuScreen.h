#pragma once
// The menu screen. On start it uncovers itself and hides the in-game interface; its Play button
// fades to the level scene through the game context's fade, making the context first when the
// app started in the menu.

#include <string>

#include "engine/scene/Component.h"

namespace game {

class MenuScreen : public engine::Component {
public:
    std::string sceneToPlay = "Level";

    void Started() override;
    void Play();
};

}  // namespace game
