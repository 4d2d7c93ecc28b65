#pragma once
// A cut scene: the runner hands itself over, the follow camera takes the scene's framing and
// the timeline plays; an exit cut scene hands the runner back.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/camera/CamSetup.h"

namespace engine {
class TimelinePlayer;
}

namespace game {

class GameManager;

class CutSceneScript : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;
    bool exitCutScene = false;
    engine::Ref<engine::TimelinePlayer> cutScene;
    CamSetup camSetup;

    void SetupCS(GameManager* manager);
    void CutSceneProc();
};

}  // namespace game
