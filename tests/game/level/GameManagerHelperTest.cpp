// The stack battle's status object: its flags, its events and which one is registered.

#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/scene/Event.h"
#include "game/level/GameManagerHelper.h"
#include "tests/support/TestWorld.h"

namespace {

using game::GameManagerHelper;
using game::GameStatus;

// A world with one status object, already run for a frame so that it is registered when a test
// begins.
struct HelperWorld {
    HelperWorld() {
        helper = &tw.world.CreateObject("Battle").AddComponent<GameManagerHelper>();
        tw.Frames(1);
    }
    test::TestWorld tw;
    GameManagerHelper* helper = nullptr;
};

TEST(GameManagerHelper, StartingRunsItsOwnHandlerFirstAndTwiceCallsEveryHandlerTwice) {
    HelperWorld w;
    GameManagerHelper& h = *w.helper;
    EXPECT_EQ(GameManagerHelper::Instance(), &h);
    // Another component moved the status, but the game has not started.
    h.SetStatus(GameStatus::Shoot);
    // The status alone does not make the game run; the start event has to come first.
    EXPECT_FALSE(h.ExecuteGame());

    int calls = 0;
    GameStatus seen = GameStatus::Idle;
    // The first argument is the handler's owner, here the status object itself.
    h.GameStart.Add(h, [&] {
        ++calls;
        seen = h.Status();
    });
    h.GameStart.Invoke();
    EXPECT_EQ(seen, GameStatus::Play) << "the status object's own handler runs before later ones";
    EXPECT_TRUE(h.ExecuteGame());
    // A repeated start is not filtered out: the handler is called again and the status stays at
    // Play.
    h.GameStart.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(h.Status(), GameStatus::Play);
}

TEST(GameManagerHelper, EitherEndStopsTheGameForGoodAndTheOtherChangesNothing) {
    // Both orders are tried, since whichever end comes first must hold.
    for (bool winFirst : {true, false}) {
        HelperWorld w;
        GameManagerHelper& h = *w.helper;
        h.GameStart.Invoke();
        (winFirst ? h.GameWin : h.GameFail).Invoke();
        EXPECT_TRUE(h.IsGameFinish());
        EXPECT_FALSE(h.ExecuteGame());
        (winFirst ? h.GameFail : h.GameWin).Invoke();
        h.GameStart.Invoke();
        // Having started stays true after the end, so ExecuteGame is the one that tells whether
        // the game is running.
        EXPECT_TRUE(h.IsGameStarted());
        EXPECT_FALSE(h.ExecuteGame()) << "a finished game never runs again";
    }
}

TEST(GameManagerHelper, ASecondOneStaysUnregisteredButKeepsItsOwnEvents) {
    HelperWorld w;
    auto& second = w.tw.world.CreateObject("Second").AddComponent<GameManagerHelper>();
    w.tw.Frames(1);
    EXPECT_EQ(GameManagerHelper::Instance(), w.helper);
    // Events belong to their own object: starting the second one leaves the registered one idle.
    second.GameStart.Invoke();
    EXPECT_TRUE(second.ExecuteGame());
    EXPECT_FALSE(w.helper->ExecuteGame());
}

TEST(GameManagerHelper, TheOneOfADestroyedSceneMakesWayForTheNext) {
    HelperWorld w;
    w.tw.world.Destroy(w.helper->gameObject());
    w.tw.Frames(1);
    // The registration is cleared with its object, otherwise the next one would stay unregistered
    // as a second one does.
    EXPECT_EQ(GameManagerHelper::Instance(), nullptr);
    auto& next = w.tw.world.CreateObject("Next").AddComponent<GameManagerHelper>();
    w.tw.Frames(1);
    EXPECT_EQ(GameManagerHelper::Instance(), &next);
}

TEST(Event, AHandlerWhoseOwnerIsDestroyedIsSkipped) {
    test::TestWorld tw;
    engine::GameObject& owner = tw.world.CreateObject("Owner");
    engine::Event event;
    int calls = 0;
    event.Add(owner, [&] { ++calls; });
    event.Invoke();
    tw.world.Destroy(owner);
    tw.Frames(1);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    // The dead owner's handler is also dropped from the list, not just passed over.
    EXPECT_EQ(event.HandlerCount(), 0);
}

}  // namespace
