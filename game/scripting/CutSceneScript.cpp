/*
 * Hands the runner over to a cut scene or takes him back, as exitCutScene decides. SetupCS can
 * supply the manager beforehand; otherwise CutSceneProc finds and keeps one. Runner and follow
 * camera come from the manager, with a world search as the fallback.
 */
#include "game/scripting/CutSceneScript.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/camera/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"

namespace game {

ZUVO_COMPONENT(CutSceneScript, engine::Component) {
    t.Field("gameManager", &CutSceneScript::gameManager);
    t.Field("exitCutScene", &CutSceneScript::exitCutScene);
    t.Field("cutScene", &CutSceneScript::cutScene);
    t.Field("camSetup", &CutSceneScript::camSetup);
    t.Method("CutSceneProc", &CutSceneScript::CutSceneProc);
}

void CutSceneScript::SetupCS(GameManager* manager) {
    gameManager = manager;
}

void CutSceneScript::CutSceneProc() {
    if (!gameManager) gameManager = world().FindFirst<GameManager>();
    GameManager* gm = gameManager.Get();
    ZuvoPlayerController* player = gm && gm->_zuvoPlayerController
                                       ? gm->_zuvoPlayerController.Get()
                                       : world().FindFirst<ZuvoPlayerController>();
    // Leaving calls CutSceneExit and nothing more: the camera values set on entry are not restored
    // here, and the timeline is not touched.
    if (exitCutScene) {
        if (player) player->CutSceneExit();
        return;
    }
    if (player) player->CutSceneEnter();
    CameraFollow* follow =
        gm && gm->_cameraFollow ? gm->_cameraFollow.Get() : world().FindFirst<CameraFollow>();
    if (follow) follow->SetCamControlValues(camSetup);
    if (engine::TimelinePlayer* timeline = cutScene.Get()) timeline->Play();
}

}  // namespace game
