/*
 * Polls the back key each frame and flips the exit panel, while a separate method quits the game.
 */
#include "game/shell/ExitScript.h"

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"

namespace game {

ZUVO_COMPONENT(ExitScript, engine::Component) {
    t.Field("exitPanel", &ExitScript::exitPanel);
    t.Method("OpenClosePanel", &ExitScript::OpenClosePanel);
    t.Method("ExitTheGame", &ExitScript::ExitTheGame);
}

void ExitScript::Created() {
    // Starting hidden makes the first back press open the panel.
    if (engine::GameObject* panel = exitPanel.Get()) panel->SetActive(false);
}

void ExitScript::Frame() {
    if (world().input().BackPressed()) OpenClosePanel();
}

void ExitScript::OpenClosePanel() {
    world().services().log().Log("asd2");
    // Flips the panel's own active flag, so the same call serves for opening and closing.
    if (engine::GameObject* panel = exitPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

void ExitScript::ExitTheGame() {
    world().services().log().Log("asd");
    world().Quit();
}

}  // namespace game
