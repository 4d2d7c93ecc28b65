#include "game/shell/MenuScreen.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/Black.h"
#include "game/shell/ZuvoPrefab.h"

namespace game {

ZUVO_COMPONENT(MenuScreen, engine::Component) {
    t.Field("sceneToPlay", &MenuScreen::sceneToPlay);
    t.Method("Play", &MenuScreen::Play);
}

void MenuScreen::Started() {
    // Left through the pause menu, the game clock would still be stopped.
    world().time().SetTimeScale(1);
    // Coming back from a level: the in-game interface stays behind and the fade uncovers the menu.
    ZuvoPrefab* context = ZuvoPrefab::Find(world());
    if (!context) return;
    if (context->gameUI) context->gameUI->SetActive(false);
    if (context->black) context->black->BlackOut();
}

void MenuScreen::Play() {
    ZuvoPrefab* context = ZuvoPrefab::FindOrCreate(world());
    if (context && context->black) {
        context->black->BlackIn(sceneToPlay);
        return;
    }
    world().LoadScene(sceneToPlay);
}

}  // namespace game
