#pragma once
// The back key (Escape) opens and closes a panel asking whether to leave the game.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ExitScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> exitPanel;

    void Created() override;
    void Frame() override;

    void OpenClosePanel();
    // The panel's confirm button.
    void ExitTheGame();
};

}  // namespace game
