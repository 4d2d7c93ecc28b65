// Outfits put on and taken off step by step, the jewel colour, and the judge's set-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"
#include "game/player/CostumeKeeper.h"
#include "game/player/HandPositionChanger.h"
#include "game/player/JewelleryHolder.h"
#include "game/player/WomanBigController.h"
#include "tests/support/TestWorld.h"

namespace {

// A costume keeper with as many numbered pieces as a test asks for, all parented to one root
// object.
struct Wardrobe {
    test::TestWorld tw;
    game::CostumeKeeper* keeper = nullptr;

    // The golden count also sizes the wires, so each golden piece has a wire at the same index.
    Wardrobe(int normal, int golden, int jewels) {
        engine::GameObject& root = tw.world.CreateObject("Woman");
        auto pieces = [&](const char* prefix, int count) {
            game::ObjectList list;
            for (int k = 0; k < count; ++k) {
                engine::GameObject& piece = tw.world.CreateObject(prefix + std::to_string(k));
                piece.transform().SetParent(&root.transform());
                list.emplace_back(&piece);
            }
            return list;
        };
        keeper = &root.AddComponent<game::CostumeKeeper>();
        keeper->normalDresses = pieces("N", normal);
        keeper->goldenDresses = pieces("G", golden);
        keeper->goldWires = pieces("W", golden);
        keeper->jewelDresses = pieces("J", jewels);
        keeper->material = std::make_shared<engine::Material>();
        // The lists are filled before this first frame, so the keeper already has them when it
        // starts and puts on its opening outfit.
        tw.Frames(1);
    }

    // Which pieces of a list are shown, as a string of 0s and 1s.
    static std::string Shown(const game::ObjectList& list) {
        // The leftmost character is index 0, so "10" means that the first piece is shown and the
        // second hidden.
        std::string out;
        for (const auto& piece : list) out += piece->ActiveSelf() ? '1' : '0';
        return out;
    }
};

TEST(CostumeKeeper, StartsInTheNormalDress) {
    Wardrobe w(2, 2, 2);
    EXPECT_EQ(Wardrobe::Shown(w.keeper->normalDresses), "11");
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "00");
    EXPECT_EQ(Wardrobe::Shown(w.keeper->jewelDresses), "00");
}

// Each Open shows the next golden piece and hides the normal one at the same index, which is why
// one call gives "10" against "01". The third call has no piece left, so the id rests at 2, the
// size of the list and one past its last index.
TEST(CostumeKeeper, OpenPastTheLastPieceRepeatsIt) {
    Wardrobe w(2, 2, 0);
    w.keeper->Open();
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "10");
    EXPECT_EQ(Wardrobe::Shown(w.keeper->normalDresses), "01");
    w.keeper->Open();
    w.keeper->Open();
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "11");
    EXPECT_EQ(w.keeper->goldenDressId, 2);
}

// The id counts the golden pieces worn, so it must stay between 0 and the list size. If the extra
// Opens pushed it past 3, the first Close would miss the last piece and "111" would not become
// "110".
TEST(CostumeKeeper, CloseTakesOffTheLastPiecePutOnAndStopsAtBothEnds) {
    Wardrobe w(3, 3, 2);
    // Nothing on yet: Close has nothing to take off.
    w.keeper->Close();
    EXPECT_EQ(w.keeper->goldenDressId, 0);
    EXPECT_EQ(w.keeper->jewelDressId, 0);
    for (int k = 0; k < 5; ++k) w.keeper->Open();  // two past the last
    w.keeper->OpenJewel(game::JewelleryColor::Red);
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "111");
    w.keeper->Close();
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "110") << "the last golden piece comes off first";
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldWires), "110");
    // The same Close that takes off a golden piece also leaves no jewel showing.
    EXPECT_EQ(Wardrobe::Shown(w.keeper->jewelDresses), "00");
    w.keeper->Open();
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "111") << "and goes back on with the next Open";
    // Six calls against three worn pieces go three past empty. The id has to stop at 0, or the
    // next Open would not begin again with the first piece and show "100".
    for (int k = 0; k < 6; ++k) w.keeper->Close();
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "000");
    EXPECT_EQ(w.keeper->goldenDressId, 0);
    w.keeper->Open();
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "100");
}

// Only one of the two golden pieces is on when Dok is called, so it has to cope with an outfit
// that is partly put on.
TEST(CostumeKeeper, DokStripsEveryGoldenAndJewelPiece) {
    Wardrobe w(2, 2, 2);
    w.keeper->Open();
    w.keeper->OpenJewel(game::JewelleryColor::Blue);
    w.keeper->Dok();
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldenDresses), "00");
    EXPECT_EQ(Wardrobe::Shown(w.keeper->goldWires), "00");
    EXPECT_EQ(Wardrobe::Shown(w.keeper->jewelDresses), "00");
}

TEST(CostumeKeeper, ChangeColorKnowsThreeJewels) {
    // Colour changes touch only the shared material, so a wardrobe without pieces is enough.
    Wardrobe w(0, 0, 0);
    w.keeper->ChangeColor(1);
    EXPECT_EQ(w.keeper->material->color, w.keeper->greenColor);
    w.keeper->ChangeColor(2);
    EXPECT_EQ(w.keeper->material->color, w.keeper->blueColor);
    // Blue is still set from the call before, so an unknown id that reset the colour or picked
    // another one would be noticed.
    w.keeper->ChangeColor(3);
    EXPECT_EQ(w.keeper->material->color, w.keeper->blueColor) << "unknown ids change nothing";
}

// New objects start active, so finding all six inactive afterwards shows that Setup hid them. This
// covers both rings of the pair, both nail types, the purple nail and the lipstick.
TEST(WomanBigController, SetupHidesEveryRingAndNail) {
    test::TestWorld tw;
    auto piece = [&tw](const char* name) { return engine::Ref<engine::GameObject>(&tw.world.CreateObject(name)); };
    auto& holder = tw.world.CreateObject("Hand").AddComponent<game::JewelleryHolder>();
    game::Finger finger;
    finger.bogums.push_back({{piece("Good")}, {piece("Bad")}});
    finger.nailTypes.push_back({piece("Long"), piece("Short")});
    finger.nailPurple = piece("Purple");
    // The finger is copied into the hand here, so its rings and nails must be filled in first;
    // later changes to the local one would not reach the holder.
    holder.hand.fingers.push_back(finger);
    auto& woman = tw.world.CreateObject("Woman").AddComponent<game::WomanBigController>();
    woman.jewelleryHolder = &holder;
    woman.lipsstickAnimation = piece("Lipstick");
    tw.Frames(1);
    woman.Setup();
    EXPECT_TRUE(woman.run);
    // The lookup has to find inactive objects as well, since every piece is expected to be hidden
    // by now.
    for (const char* name : {"Good", "Bad", "Long", "Short", "Purple", "Lipstick"})
        EXPECT_FALSE(tw.world.Find(name)->ActiveSelf()) << name;
}

// The checks fall at 0.5 and 1.1 seconds, on either side of the one second the stroke is shown.
TEST(WomanBigController, TheLipstickStrokeShowsForASecondAndItsGlitterStays) {
    test::TestWorld tw;
    auto& woman = tw.world.CreateObject("Woman").AddComponent<game::WomanBigController>();
    engine::GameObject& stroke = tw.world.CreateObject("Stroke");
    engine::GameObject& glitter = tw.world.CreateObject("Glitter");
    // Hidden beforehand, so that seeing it active at the end proves the animation switched it on.
    glitter.SetActive(false);
    woman.lipsstickAnimation = &stroke;
    woman.lipsPiriltis = {engine::Ref<engine::GameObject>(&glitter)};
    woman.PlayLipstickAnimation();
    tw.Seconds(0.5f);
    EXPECT_TRUE(stroke.ActiveSelf());
    tw.Seconds(0.6f);
    EXPECT_FALSE(stroke.ActiveSelf());
    EXPECT_TRUE(glitter.ActiveSelf());
}

// The sign flips on each accepted call, and two conditions gate it: the player must have given
// input and the level must not be finished.
TEST(HandPositionChanger, WaitsForTheFirstSwipeThenClosesAndOpensInTurn) {
    test::TestWorld tw;
    tw.Build(R"([{"name": "Level", "components": [{"type": "GameManager", "test": true}]},
                 {"name": "Signs", "components": [{"type": "HandPositionChanger"}]}])");
    auto& changer = *tw.world.FindFirst<game::HandPositionChanger>();
    auto& manager = *tw.world.FindFirst<game::GameManager>();
    tw.Frames(1);
    // Written after the start-up frame, so the test's own value decides the outcome and not
    // whatever start-up left there.
    manager._playerInput = false;
    changer.ChangeSign();
    EXPECT_FALSE(changer.isClosed) << "nothing before the first swipe";
    manager._playerInput = true;
    changer.ChangeSign();
    EXPECT_TRUE(changer.isClosed);
    changer.ChangeSign();
    EXPECT_FALSE(changer.isClosed);
    // The sign is open at this point, so a call that got through would close it and the last check
    // would fail.
    manager.levelFinished = true;
    changer.ChangeSign();
    EXPECT_FALSE(changer.isClosed) << "nor after the level";
}

}  // namespace
