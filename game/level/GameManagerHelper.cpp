/*
 * Keeps one registered status object and moves its state through its own event handlers: GameStart
 * sets the started flag and the Play status, while GameWin and GameFail both set the finish flag.
 */
#include "game/level/GameManagerHelper.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(GameManagerHelper, engine::Component) {
    t.Field("gameStatus", &GameManagerHelper::gameStatus);
}

namespace {
engine::Ref<GameManagerHelper>& Registered() {
    static engine::Ref<GameManagerHelper> instance;
    return instance;
}
}  // namespace

GameManagerHelper* GameManagerHelper::Instance() {
    return Registered().Get();
}

// Replaces whatever is registered, unlike Created, which only fills an empty slot.
void GameManagerHelper::SetInstance(GameManagerHelper* helper) {
    Registered() = helper;
}

void GameManagerHelper::Created() {
    // The one of a previous scene reads as empty once that scene is gone.
    if (!Instance()) SetInstance(this);
    GameStart.Add(*this, [this] { Initialize(); });
    GameWin.Add(*this, [this] { Game_Win(); });
    GameFail.Add(*this, [this] { Game_Fail(); });
}

void GameManagerHelper::Initialize() {
    isGameStarted_ = true;
    gameStatus = GameStatus::Play;
}

void GameManagerHelper::Game_Win() {
    // gameStatus stays as it was; the end shows through IsGameFinish and ExecuteGame.
    isGameFinish_ = true;
}

void GameManagerHelper::Game_Fail() {
    isGameFinish_ = true;
}

}  // namespace game
