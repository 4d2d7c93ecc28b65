/*
 * Toggles the runner between an open and a closed hand sign on a repeating timer. Started sets the
 * timer going, and ChangeSign uses isClosed to decide which of SignOpen and SignClose comes next.
 */
#include "game/player/HandPositionChanger.h"

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"

namespace game {

ZUVO_COMPONENT(HandPositionChanger, engine::Component) {
    t.Method("ChangeSign", &HandPositionChanger::ChangeSign);
}

void HandPositionChanger::Started() {
    _gameManager = world().FindFirst<GameManager>();
    isClosed = false;
    // The pause is drawn once here and then kept: with 4.4 the calls come at 3, 7.4, 11.8 seconds
    // and so on. ChangeSign is called by name, so this string must match the registered method.
    InvokeRepeating("ChangeSign", kFirstChange, world().random().Range(kShortestPause, kLongestPause));
}

void HandPositionChanger::ChangeSign() {
    GameManager* manager = _gameManager.Get();
    // A tick outside play leaves isClosed untouched, so the alternation resumes where it stopped.
    if (!manager || manager->levelFinished || !manager->_playerInput) return;
    ZuvoPlayerController* runner = manager->_zuvoPlayerController.Get();
    if (isClosed) {
        isClosed = false;
        if (runner) runner->SignOpen();
    } else {
        isClosed = true;
        if (runner) runner->SignClose(world().random().Range(0, kSignKinds));
    }
}

}  // namespace game
