/*
 * Checks that a static table of layer pairs decides which colliders touch, and that a project file
 * can fill that table. The first fixture sets pairs directly, runs physics steps, then reads the
 * trigger log or a crate's height. The second writes a project.json, opens it, and reads the table
 * back or inspects the one error reported. The table is shared by the whole process, so both
 * fixtures restore the defaults when a test ends.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/scene/LayerMatrix.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/ContentDir.h"

namespace {

using engine::LayerMatrix;
using engine::Vec3;
using Strings = std::vector<std::string>;

constexpr int kA = 8, kB = 9, kC = 10;

class LayerMatrixWorld : public test::PhysicsTest {
protected:
    // Resetting on entry as well gives each test the default table even if something run earlier
    // changed it.
    LayerMatrixWorld() { LayerMatrix::ResetToDefaults(); }
    ~LayerMatrixWorld() override { LayerMatrix::ResetToDefaults(); }
};

struct MatrixCase {
    const char* name;
    int zoneLayer, moverLayer;
    // Pairs set apart before any object is created; every other pair keeps its default.
    std::vector<std::pair<int, int>> neverMeet;
    bool meet;
};

// GoogleTest finds this by argument lookup and prints the case name when a test fails.
void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerPairs : public LayerMatrixWorld, public ::testing::WithParamInterface<MatrixCase> {};

// The same pairs decide trigger contacts and the simulation's collisions.
TEST_P(LayerPairs, DecideTriggersAndCollisions) {
    const MatrixCase& c = GetParam();
    for (auto [a, b] : c.neverMeet) LayerMatrix::SetMeet(a, b, false);
    EXPECT_EQ(LayerMatrix::Meet(c.zoneLayer, c.moverLayer), c.meet);

    // Zone and mover share one position, so overlap is certain and only their layers decide
    // whether the zone logs anything.
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
    zone.SetLayer(c.zoneLayer);
    auto& mover = Ball("Mover", {0, 0, 0});
    mover.SetLayer(c.moverLayer);
    // Two colliders without a body never trigger, so without this the meeting cases would log
    // nothing either.
    Body(mover, true);
    Record(zone);

    // The floor's top is at y = 0 (centre -0.5, height 1). The crate starts with its underside at
    // 0.5 and, if stopped, rests with its centre at 0.5. At x = 20 the pair stays clear of the
    // zone.
    auto& floor = Box("Floor", {20, -0.5f, 0}, {10, 1, 10});
    floor.SetLayer(c.zoneLayer);
    auto& crate = Box("Crate", {20, 1, 0}, Vec3(1));
    crate.SetLayer(c.moverLayer);
    Body(crate);

    Steps(50);
    EXPECT_EQ(!TakeLog().empty(), c.meet);
    const float y = crate.transform().Position().y;
    if (c.meet)
        EXPECT_NEAR(y, 0.5f, 0.05f) << "the crate rests on the floor";
    else
        EXPECT_LT(y, -1.0f) << "the crate falls through the floor";
}

// Layer kC is used by neither object, so pairs naming it must leave kA and kB meeting. The last
// case puts both objects on one layer, which can be set apart from itself.
INSTANTIATE_TEST_SUITE_P(
    Matrix, LayerPairs,
    ::testing::Values(MatrixCase{"NothingListedEverythingMeets", kA, kB, {}, true},
                      MatrixCase{"ListedPairNeverMeets", kA, kB, {{kA, kB}}, false},
                      MatrixCase{"ListedTheOtherWayRound", kA, kB, {{kB, kA}}, false},
                      MatrixCase{"OtherPairsStillMeet", kA, kB, {{kA, kC}, {kB, kC}}, true},
                      MatrixCase{"ALayerApartFromItself", kA, kA, {{kA, kA}}, false}),
    [](const ::testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

// Nothing moves in this test, so each enter or exit comes from a layer or table change alone.
TEST_F(LayerMatrixWorld, ALayerOrMatrixChangedInPlayTakesEffectAtTheNextStep) {
    LayerMatrix::SetMeet(kA, kB, false);
    auto& zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
    zone.SetLayer(kA);
    auto& mover = Ball("Mover", {0, 0, 0});
    mover.SetLayer(kB);
    Body(mover, true);
    Record(zone);
    Steps();
    EXPECT_TRUE(TakeLog().empty());

    mover.SetLayer(kC);
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Enter:Mover"}));

    LayerMatrix::SetMeet(kA, kC, false);
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Exit:Mover"}));

    // Once the pair meets again the overlap counts as a new contact, so the log shows an enter and
    // not a stay.
    LayerMatrix::ResetToDefaults();
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:Enter:Mover"}));
}

TEST_F(LayerMatrixWorld, ABodyMovedToALayerApartFallsThroughWhatItStoodOn) {
    LayerMatrix::SetMeet(kA, kB, false);
    auto& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor.SetLayer(kA);
    auto& crate = Box("Crate", {0, 1, 0}, Vec3(1));
    Body(crate);
    Steps(50);
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.05f);
    // The crate is already at rest here, so the change has to release a contact that exists, not
    // just prevent a new one.
    crate.SetLayer(kB);
    Steps(50);
    EXPECT_LT(crate.transform().Position().y, -1.0f);
}

// Rays choose their layers by mask; the matrix is about colliders meeting each other.
TEST_F(LayerMatrixWorld, RaysKeepTheirOwnMasks) {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) LayerMatrix::SetMeet(a, b, false);
    // The wall's near face is at z = 4.5, well within the ray's length of 10, so only the mask
    // separates the hit from the miss.
    auto& wall = Box("Wall", {0, 0, 5}, Vec3(1));
    wall.SetLayer(kA);
    Steps();
    engine::RaycastHit hit;
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10, 1u << kA, hit));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10, 1u << kB, hit));
}

struct ProjectCase {
    const char* name;
    const char* neverMeet;   // the value of "layersThatNeverMeet"
    const char* errorField;  // "" when the project opens
    // Matched as a substring, so the rest of the message may change freely.
    const char* messagePart;
};

void PrintTo(const ProjectCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectMatrix : public ::testing::TestWithParam<ProjectCase> {
protected:
    ~ProjectMatrix() override {
        LayerMatrix::ResetToDefaults();
        engine::Layers::ResetToDefaults();
    }
};

// The check names the entry at fault; a good project sets its pairs apart and no others.
TEST_P(ProjectMatrix, ReadsPairsByNameOrNumberAndNamesABadEntry) {
    const ProjectCase& c = GetParam();
    test::ContentDir dir;
    // The case's text is pasted in as raw JSON, which lets a case supply a value of the wrong
    // type.
    dir.Write("project.json", std::string(R"({"scenes": ["Main"], "layers": {"8": "Ragdoll", "9": "Pickup"},
        "layersThatNeverMeet": )") +
                                  c.neverMeet + "}");
    engine::World world(dir.Config());
    std::vector<engine::ContentError> errors;
    const bool opened = world.assets().Open(&errors);
    if (*c.errorField == 0) {
        EXPECT_TRUE(opened);
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(LayerMatrix::Meet(8, 9));
        EXPECT_FALSE(LayerMatrix::Meet(9, 8));
        // Layer 8 with itself, and 9 with a layer the project doesn't list, show that nothing
        // beyond the listed pair was set apart.
        EXPECT_TRUE(LayerMatrix::Meet(8, 8));
        EXPECT_TRUE(LayerMatrix::Meet(0, 9));
        return;
    }
    EXPECT_FALSE(opened);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "project.json");
    EXPECT_EQ(errors[0].field, c.errorField);
    EXPECT_NE(errors[0].message.find(c.messagePart), std::string::npos) << errors[0].message;
}

// In NumberOutOfRange the first entry is valid, so the error must carry index 1, the position of
// the bad entry. A value that isn't a list has no entry to point at, so its field has no index.
INSTANTIATE_TEST_SUITE_P(
    Entries, ProjectMatrix,
    ::testing::Values(
        ProjectCase{"ByName", R"([["Ragdoll", "Pickup"]])", "", ""},
        ProjectCase{"ByNumber", R"([[8, 9]])", "", ""},
        ProjectCase{"UndeclaredLayer", R"([["Ragdoll", "Pickups"]])", "layersThatNeverMeet[0]",
                    "unknown layer \"Pickups\""},
        ProjectCase{"NumberOutOfRange", R"([["Ragdoll", "Pickup"], [8, 32]])", "layersThatNeverMeet[1]",
                    "unknown layer 32"},
        ProjectCase{"NotAPair", R"([["Ragdoll"]])", "layersThatNeverMeet[0]", "expected a pair of layers"},
        ProjectCase{"NotAList", R"({"Ragdoll": "Pickup"})", "layersThatNeverMeet", "expected a list"}),
    [](const ::testing::TestParamInfo<ProjectCase>& info) { return std::string(info.param.name); });

}  // namespace
