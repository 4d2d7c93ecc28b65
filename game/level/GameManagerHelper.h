#pragma once
// The stack battle's status object: the current GameStatus, whether the game has started and
// whether it has finished, and the three events the battle's pieces coordinate through. The
// runner levels do not use it. A level scene brings a fresh one, so nothing is ever reset.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/level/GameStatus.h"

namespace game {

class GameManagerHelper : public engine::Component {
public:
    // The registered status object, or null when none is alive.
    static GameManagerHelper* Instance();
    static void SetInstance(GameManagerHelper* helper);

    GameStatus gameStatus = GameStatus::Idle;

    GameStatus Status() const { return gameStatus; }
    // A plain write; nobody is told.
    void SetStatus(GameStatus status) { gameStatus = status; }
    bool IsGameStarted() const { return isGameStarted_; }
    bool IsGameFinish() const { return isGameFinish_; }
    // Started and not yet won or lost.
    bool ExecuteGame() const { return isGameStarted_ && !isGameFinish_; }

    engine::Event GameStart, GameWin, GameFail;

    void Created() override;

    // Own handlers, subscribed first so they run before every other.
    void Initialize();
    void Game_Win();
    void Game_Fail();

private:
    bool isGameStarted_ = false;
    bool isGameFinish_ = false;
};

}  // namespace game
