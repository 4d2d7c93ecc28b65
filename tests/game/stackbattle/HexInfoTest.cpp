// A soldier's hex tile through doors: the number, its label, its look, the pulse and the
// bullets, up to and past the ends of the material table.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text3D.h"
#include "game/stackbattle/PoolManager.h"
#include "tests/game/stackbattle/BattleTestWorld.h"

namespace {

using test::BattleWorld;

// Soldiers in small battle worlds are sent through doors by calling DoorCrash directly, after
// StartGame. The case table checks that the number, the label, the tile's material, the bullets
// and the tile's sides all agree after one door. The two tests after it cover the pulse and the
// choice of side, which the table leaves out.
struct DoorCase {
    const char* name;
    int start;
    bool plus;
    int number;    // 0: the soldier is gone
    int material;  // entry of the material table it wears
};
// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

class HexDoor : public ::testing::TestWithParam<DoorCase> {};

TEST_P(HexDoor, ADoorChangesTheNumberAndItsLookWithinTheMaterialTable) {
    const DoorCase& c = GetParam();
    // The second soldier stays in the left column, so losing the first shows as a count of 1.
    BattleWorld w({{c.start, 1}, {1}});
    w.StartGame();
    game::HexInfo& hex = BattleWorld::Hex(w.Left(), 0);
    hex.DoorCrash(c.plus);
    // The case ends here because a soldier who is gone has no look to compare; the material in
    // such a row is not read.
    if (c.number == 0) {
        EXPECT_EQ(w.Left().SoldierCount(), 1) << "the soldier leaves its column";
        return;
    }
    EXPECT_EQ(hex.HexNumber(), c.number);
    EXPECT_EQ(hex.hexNumberText->text, "+" + std::to_string(c.number));
    auto* renderer = hex.GetComponent<engine::MeshRenderer>();
    // Number n wears entry n - 1, held at the last entry: 3 through a minus door becomes 2 and
    // wears entry 1, while kLast + 1 still wears kLast - 1.
    EXPECT_EQ(renderer->sharedMaterial(), hex.materialList.at(static_cast<size_t>(c.material)));
    // The bullets wear the tile's look.
    auto* pool = hex.GetComponent<game::PoolManager>();
    // This must stop the test, since calling front() on an empty list is undefined.
    ASSERT_FALSE(pool->bulletList.empty());
    EXPECT_EQ(pool->bulletList.front()->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              renderer->sharedMaterial());
    // So do the sides of the tile he holds up, which is all that shows of his rank.
    int sides = 0;
    for (const auto& child : hex.gameObject().Children())
        if (child->Name() == "Tile")
            for (const auto& side : child->Children())
                if (side->Name().starts_with("Side")) {
                    ++sides;
                    EXPECT_EQ(side->GetComponent<engine::MeshRenderer>()->sharedMaterial(), renderer->sharedMaterial())
                        << side->Name();
                }
    // Without the count, a tile whose sides were missing or renamed would pass, as the loop would
    // compare nothing.
    EXPECT_EQ(sides, 3);
}

// The highest number with a material entry of its own; one more plus door raises the number but
// not the entry.
constexpr int kLast = BattleWorld::kMaterials;

INSTANTIATE_TEST_SUITE_P(
    MaterialTable, HexDoor,
    ::testing::Values(DoorCase{"PlusFromOne", 1, true, 2, 1}, DoorCase{"MinusFromThree", 3, false, 2, 1},
                      DoorCase{"MinusFromTwoToTheFirstEntry", 2, false, 1, 0},
                      DoorCase{"MinusFromOne", 1, false, 0, 0},
                      DoorCase{"PlusOntoTheLastEntry", kLast - 1, true, kLast, kLast - 1},
                      DoorCase{"PlusPastTheLastEntryKeepsCounting", kLast, true, kLast + 1, kLast - 1}),
    [](const ::testing::TestParamInfo<DoorCase>& info) { return std::string(info.param.name); });

TEST(HexInfo, APlusDoorPulsesForFourTenthsOfASecondAndAMinusDoorDoesNot) {
    BattleWorld w({{1, 3}, {1}});
    w.StartGame();
    game::HexInfo& up = BattleWorld::Hex(w.Left(), 0);
    game::HexInfo& down = BattleWorld::Hex(w.Left(), 1);
    const float normal = up.transform().LocalScale().x;
    up.DoorCrash(true);
    down.DoorCrash(false);
    // At 0.2 seconds the pulse is at its middle and largest, 1.5 times normal; the next wait
    // brings the total to 0.45, just past its end.
    w.Seconds(0.2f);
    EXPECT_NEAR(up.transform().LocalScale().x, normal * 1.5f, 0.02f);
    EXPECT_NEAR(down.transform().LocalScale().x, normal, 1e-4f);
    w.Seconds(0.25f);
    EXPECT_NEAR(up.transform().LocalScale().x, normal, 1e-3f);
}

TEST(HexInfo, ASoldierExactlyAtTheDividingLineCountsAsRightSide) {
    BattleWorld w({{1}, {1}});
    w.StartGame();
    game::HexInfo& hex = BattleWorld::Hex(w.Left(), 0);
    engine::Vec3 p = hex.transform().Position();
    p.x = game::HexInfo::kLeftSideX;
    hex.transform().SetPosition(p);
    // A minus door on number 1 takes a soldier out of his column when he is judged to be on the
    // left, as the MinusFromOne case shows. Here the count stays at 1, so the position on the line
    // was not taken as left.
    hex.DoorCrash(false);
    EXPECT_EQ(w.Left().SoldierCount(), 1) << "judged right, and the left column is not its parent";
}

}  // namespace
