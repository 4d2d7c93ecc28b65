/*
 * Looks for the controller on its own object when the state is entered; once the reference holds
 * one, later entries skip the search.
 */
#include "game/player/PlayerActiveState.h"

#include "engine/reflect/Reflect.h"
#include "game/player/ZuvoPlayerController.h"

namespace game {

ZUVO_COMPONENT(PlayerActiveState, engine::Component) {
    t.Method("OnStateEnter", &PlayerActiveState::OnStateEnter);
}

void PlayerActiveState::OnStateEnter() {
    if (!_playerController) _playerController = GetComponent<ZuvoPlayerController>();
}

}  // namespace game
