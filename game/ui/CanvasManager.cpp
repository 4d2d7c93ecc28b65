/*
 * Starts the game on a press by invoking the helper's GameStart, then hides the start hints and
 * its own object. Started has to find the helper first; without it a press only sets isPressed.
 */
#include "game/ui/CanvasManager.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/level/GameManager.h"
#include "game/level/GameManagerHelper.h"
#include "game/ui/UIManager.h"

namespace game {

ZUVO_COMPONENT(CanvasManager, engine::Component) {
    t.Field("swipe", &CanvasManager::swipe);
    t.Field("gameManager", &CanvasManager::gameManager);
    t.Field("gameManagerZuvo", &CanvasManager::gameManagerZuvo);
    t.Field("isPressed", &CanvasManager::isPressed);
}

void CanvasManager::Started() {
    gameManager = GameManagerHelper::Instance();
    gameManagerZuvo = world().FindFirst<GameManager>();
}

void CanvasManager::PointerDown(const engine::PointerEvent&) {
    isPressed = true;
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || helper->ExecuteGame()) return;
    helper->GameStart.Invoke();

    // The world is searched only when there is no GameManager; a manager without an interface
    // manager leaves the hints as they are.
    UIManager* ui = gameManagerZuvo ? gameManagerZuvo->_gameUIManager.Get() : world().FindFirst<UIManager>();
    if (ui) {
        for (engine::GameObject* hint : {ui->handPointerMovementDrag.Get(),
                                         ui->handPointerMovementswipe.Get(), ui->levelProgressHolder.Get()})
            if (hint) hint->SetActive(false);
    }
    // Reached only by the press that starts the game, as the early return above leaves the overlay
    // active.
    gameObject().SetActive(false);
}

}  // namespace game
