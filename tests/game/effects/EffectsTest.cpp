// The visual effect components where their numbers matter: lights, the dissolve sweep, the
// motion wobble, bobbing, the fog slide, the rendering modes and the random pickers.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <set>
#include <string>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/effects/ChangeRenderingMode.h"
#include "game/effects/DissolveObject.h"
#include "game/effects/FogFollowScript.h"
#include "game/effects/LightScript.h"
#include "game/effects/MotionDetect.h"
#include "game/effects/MoveSinCos.h"
#include "game/effects/PlacementManager.h"
#include "game/effects/TypeChanger.h"
#include "game/level/LevelManagerSimple.h"
#include "tests/support/TestWorld.h"

namespace {

// Adds a component to a fresh object, its fields set before it comes to life.
template <class T, class Setup>
T& Make(test::TestWorld& tw, const std::string& name, Setup setup) {
    engine::GameObject& o = tw.world.CreateObject(name);
    // The object stays inactive until setup has run. Setup also receives the object, so a sibling
    // such as a Light or a MeshRenderer is already attached when the object is switched on.
    o.SetActive(false);
    T& c = o.AddComponent<T>();
    setup(o, c);
    o.SetActive(true);
    return c;
}

TEST(Effects, ALightThatBothFlickersAndBlinksDoesBoth) {
    test::TestWorld tw;
    engine::Light* light = nullptr;
    auto& script = Make<game::LightScript>(tw, "Torch", [&](engine::GameObject& o, game::LightScript& s) {
        light = &o.AddComponent<engine::Light>();
        light->intensity = 2;
        s.blink = s.flame = true;
    });
    std::set<bool> states;
    // Both start outside the expected range of 1 to 3, so the first frame replaces them with a
    // real reading.
    float low = 10, high = 0;
    for (int i = 0; i < 600; ++i) {
        tw.Frames(1);
        states.insert(light->enabled());
        low = std::min(low, light->intensity);
        high = std::max(high, light->intensity);
    }
    EXPECT_FLOAT_EQ(script.defaultInst, 2);
    // Two entries mean the light was seen both on and off. The intensity must also stay within 1
    // of the starting 2 and spread over more than 1, so neither effect can pass by standing still
    // or by suppressing the other.
    EXPECT_EQ(states.size(), 2u);
    EXPECT_GE(low, 1.0f);
    EXPECT_LE(high, 3.0f);
    EXPECT_GT(high - low, 1.0f);
}

TEST(Effects, TheDissolveLineSweepsOverTheHeightEveryEightSeconds) {
    // The arguments are base height, seconds and object height. The line swings half the height
    // either side of the base: with base 1 and height 2 it is at 1 at the start, at its top of 2
    // after 2 s, at its bottom of 0 after 6 s, and back at 1 after 8 s.
    EXPECT_FLOAT_EQ(game::DissolveObject::CutHeight(1, 0, 2), 1);
    EXPECT_FLOAT_EQ(game::DissolveObject::CutHeight(1, 2, 2), 2);
    EXPECT_NEAR(game::DissolveObject::CutHeight(1, 6, 2), 0, 1e-5f);
    EXPECT_NEAR(game::DissolveObject::CutHeight(1, 8, 2), 1, 1e-5f);

    test::TestWorld tw;
    auto& dissolve = Make<game::DissolveObject>(tw, "Figure", [](engine::GameObject& o, game::DissolveObject&) {
        o.AddComponent<engine::MeshRenderer>().inlineMaterials.emplace_back();
        o.transform().SetPosition({0, 3, 0});
    });
    tw.Seconds(2);
    ASSERT_TRUE(dissolve.material);
    // Two seconds is the top of the sweep, where the sine is nearly flat, so being a frame early
    // or late hardly moves the value. The object's y of 3 is the base, and the extra 0.5 fits a
    // height of 1.
    EXPECT_NEAR(dissolve.material->GetFloat("_CutoffHeight"), 3.5f, 0.02f);
    EXPECT_FLOAT_EQ(dissolve.material->GetFloat("_NoiseStrength"), 0.25f);
}

TEST(Effects, MotionPilesUpTheWobbleAndStillnessDecaysIt) {
    test::TestWorld tw;
    auto& motion = Make<game::MotionDetect>(tw, "Jelly", [](engine::GameObject&, game::MotionDetect& m) {
        m.decayRate = 0.5f;
    });
    tw.Frames(1);
    motion.amp = 1;
    tw.Seconds(2);
    // At this decayRate the amp loses 0.25 a second, leaving 0.5 after 2 s. Three more seconds
    // would take off 0.75, so the exact 0 below shows that the decay stops there and does not go
    // negative.
    EXPECT_NEAR(motion.amp, 1 - 0.25f * 2, 0.01f);
    tw.Seconds(3);
    EXPECT_FLOAT_EQ(motion.amp, 0);
    // A turn through the wrap-around counts as the small turn it is.
    motion.transform().SetEulerAngles({0, 359, 0});
    // This frame has to run between the two turns, so that 359 is the angle the next one is
    // compared with.
    tw.Frames(1);
    motion.transform().SetEulerAngles({0, 1, 0});
    tw.Frames(1);
    // From 359 to 1 is a turn of 2 degrees, which counts as 0.5. Plain subtraction would see 358
    // degrees and give a far larger delta.
    EXPECT_NEAR(motion.movementDelta, 0.5f, 0.01f);
}

TEST(Effects, BobbingAddsASineAndACosineInTheObjectsOwnAxes) {
    test::TestWorld tw;
    auto& bob = Make<game::MoveSinCos>(tw, "Coin", [](engine::GameObject& o, game::MoveSinCos& m) {
        o.transform().SetPosition({1, 2, 3});
        o.transform().SetEulerAngles({0, 90, 0});  // its right is world -z
        m.sinDirection = {0, 2, 0};
        m.sinAmplitude = 0.5f;
        m.sinSpeed = 1;
        m.cosAmplitude = 0.25f;
        m.cosSpeed = 2;
    });
    // At this time the sine term is sin(pi/2) = 1 and the cosine term, at speed 2, is cos(pi) =
    // -1, so both are at full amplitude.
    const double t = std::numbers::pi / 2;
    const engine::Vec3 offset = bob.OffsetAt(t);
    // The direction has length 2 but the offset is 0.5, not 1: only the direction's heading
    // counts, and the amplitude alone sets the distance.
    EXPECT_NEAR(offset.y, 0.5f, 1e-5f);
    EXPECT_NEAR(offset.z, 0.25f, 1e-5f);  // cos(pi) * 0.25 along world -z
    // The same moment in world space leaves the object's 90 degree turn out, so the cosine's -0.25
    // falls on world x.
    bob.space = game::MoveSpace::World;
    EXPECT_NEAR(bob.OffsetAt(t).x, -0.25f, 1e-5f);
}

TEST(Effects, TheFogOffsetSlidesToItsTargetInAboutTwoAndAHalfSeconds) {
    test::TestWorld tw;
    auto& level = tw.world.CreateObject("Level").AddComponent<game::LevelManagerSimple>();
    auto& fog = Make<game::FogFollowScript>(tw, "Fog", [](engine::GameObject&, game::FogFollowScript& f) {
        f.current = 10;
        f.target = 20;
    });
    tw.Frames(1);
    fog.Call();
    tw.Seconds(1.25f);
    // The slide is read from the level manager, where the script writes it. Half of the 2.5 s
    // gives half of the way from 10 to 20. The next wait brings the total to 2.75 s, past the end,
    // to show that the value stops at 20.
    EXPECT_NEAR(level.fogOffset, 15, 0.2f);
    tw.Seconds(1.5f);
    EXPECT_FLOAT_EQ(level.fogOffset, 20) << "lands on the target, not past it";
}

// The values one mode must leave on a material. The keyword is null for a mode that turns none on.
struct ModeCase {
    const char* name;
    engine::BlendMode mode;
    float src, dst, zWrite;
    const char* keyword;
    int queue;
};

// GoogleTest finds this overload by argument type and prints the mode's name in place of the
// struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderingModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RenderingModes, SetTheBlendDepthKeywordAndQueueValues) {
    const ModeCase& c = GetParam();
    engine::Material m;
    // Starting with a keyword on makes the modes that don't use it prove that they switch it off.
    m.EnableKeyword("_ALPHATEST_ON");
    game::ChangeRenderingMode::SetupMaterialWithBlendMode(m, c.mode);
    EXPECT_EQ(m.blendMode, c.mode);
    EXPECT_FLOAT_EQ(m.GetFloat("_SrcBlend"), c.src);
    EXPECT_FLOAT_EQ(m.GetFloat("_DstBlend"), c.dst);
    EXPECT_FLOAT_EQ(m.GetFloat("_ZWrite"), c.zWrite);
    // The mode's own keyword must be on and the other two off. The null check comes first because
    // building a std::string from a null pointer is undefined.
    for (const char* k : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"})
        EXPECT_EQ(m.IsKeywordEnabled(k), c.keyword && std::string(c.keyword) == k) << k;
    EXPECT_EQ(m.renderQueue, c.queue);
}

// The last argument names each case after its mode. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Effects, RenderingModes,
                         ::testing::Values(ModeCase{"Opaque", engine::BlendMode::Opaque, 1, 0, 1, nullptr, -1},
                                           ModeCase{"Cutout", engine::BlendMode::Cutout, 1, 0, 1, "_ALPHATEST_ON", 2450},
                                           ModeCase{"Fade", engine::BlendMode::Fade, 5, 10, 0, "_ALPHABLEND_ON", 3000},
                                           ModeCase{"Transparent", engine::BlendMode::Transparent, 1, 10, 0,
                                                    "_ALPHAPREMULTIPLY_ON", 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Effects, AFadedMaterialIsTheOneTheRendererDraws) {
    test::TestWorld tw;
    engine::MeshRenderer* renderer = nullptr;
    auto& change = Make<game::ChangeRenderingMode>(tw, "Wall", [&](engine::GameObject& o, game::ChangeRenderingMode&) {
        renderer = &o.AddComponent<engine::MeshRenderer>();
        renderer->inlineMaterials.emplace_back();
    });
    tw.Frames(1);
    change.MakeFade();
    // The material is fetched from the renderer again after each call, so the check holds whether
    // the component edits the material or puts another in its place.
    EXPECT_EQ(renderer->SharedMaterial(0)->blendMode, engine::BlendMode::Fade);
    change.MakeOpaque();
    EXPECT_EQ(renderer->SharedMaterial(0)->blendMode, engine::BlendMode::Opaque);
}

TEST(Effects, MixedFruitShowsExactlyOneFruit) {
    test::TestWorld tw;
    auto& types = Make<game::TypeChanger>(tw, "Pickup", [&](engine::GameObject&, game::TypeChanger& t) {
        t.appleRed = &tw.world.CreateObject("Red");
        t.appleGreen = &tw.world.CreateObject("Green");
        t.orange = &tw.world.CreateObject("Orange");
        t.gold = &tw.world.CreateObject("Gold");
    });
    std::set<engine::GameObject*> seen;
    // One draw proves little, so the pick is repeated. With three equally likely fruits, the
    // chance that 40 draws miss one is below one in a million.
    for (int i = 0; i < 40; ++i) {
        types.Setup(game::StackingType::IntoBasket, game::FruitType::Mixed, game::WeightType::Type1,
                    game::BarbellType::Blue);
        int shown = 0;
        for (auto* f : {types.appleRed.Get(), types.appleGreen.Get(), types.orange.Get(), types.gold.Get()})
            if (f->ActiveSelf()) {
                ++shown;
                seen.insert(f);
            }
        EXPECT_EQ(shown, 1);
    }
    // Four looks are wired up but only three ever turn up, so one of them is never a Mixed pick.
    EXPECT_EQ(seen.size(), 3u);
    // The fruit type alone doesn't show a fruit: with this stacking type the orange stays hidden,
    // even if the loop's last draw had shown it.
    types.Setup(game::StackingType::Random, game::FruitType::Orange, game::WeightType::Type1, game::BarbellType::Blue);
    EXPECT_FALSE(types.orange->ActiveSelf());
}

// Content names the look in fields and shows it with a call that carries no value.
TEST(Effects, TypeChangerShowsTheLookItsFieldsName) {
    test::TestWorld tw;
    auto& types = Make<game::TypeChanger>(tw, "Pickup", [&](engine::GameObject&, game::TypeChanger& t) {
        t.gold = &tw.world.CreateObject("Gold");
        t.barbellPurple = &tw.world.CreateObject("Purple");
        t.weightTypes = {&tw.world.CreateObject("Weight1"), &tw.world.CreateObject("Weight2")};
    });
    struct Case {
        game::StackingType stacking;
        game::BarbellType barbell;
        game::WeightType weight;
        engine::GameObject* shown;
    };
    // Each row names the one look expected. Fields that don't decide the row's look are left at
    // Mixed or Random. Type2 is the second entry of weightTypes, index 1.
    const Case cases[] = {
        {game::StackingType::AboveWood, game::BarbellType::Mixed, game::WeightType::Random, types.gold.Get()},
        {game::StackingType::Barbell, game::BarbellType::Purple, game::WeightType::Random, types.barbellPurple.Get()},
        {game::StackingType::ByHanging, game::BarbellType::Mixed, game::WeightType::Type2, types.weightTypes[1].Get()},
    };
    // The rows share one component, so each also checks that the look shown by the row before is
    // hidden again.
    for (const Case& c : cases) {
        types.stackingType = c.stacking;
        types.barbellType = c.barbell;
        types.weightType = c.weight;
        // The method is called by its name through reflection, so renaming it without its
        // registration fails here.
        ASSERT_TRUE(engine::InvokeMethod(types, "ShowChosenType"));
        for (engine::GameObject* look : {types.gold.Get(), types.barbellPurple.Get(), types.weightTypes[0].Get(),
                                         types.weightTypes[1].Get()})
            EXPECT_EQ(look->ActiveSelf(), look == c.shown) << look->Name();
    }
}

TEST(Effects, TwoAudienceMembersNeverShareAPlace) {
    test::TestWorld tw;
    auto& seating = Make<game::PlacementManager>(tw, "Stands", [&](engine::GameObject&, game::PlacementManager& p) {
        // The places differ only in x, at 0, 1 and 2, so comparing x is enough to tell them apart.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& place = tw.world.CreateObject("Place" + std::to_string(i));
            place.transform().SetPosition({static_cast<float>(i), 0, 0});
            p.places.emplace_back(&place);
        }
        p.audiences = {&tw.world.CreateObject("A"), &tw.world.CreateObject("B")};
    });
    // Independent picks among three places would clash about one time in three, so 30 rounds would
    // almost surely expose them. Seating again must also free the places taken before, as three
    // places can't serve two rounds otherwise.
    for (int i = 0; i < 30; ++i) {
        seating.Seat();
        EXPECT_NE(seating.audiences[0]->transform().Position().x, seating.audiences[1]->transform().Position().x);
    }
}

}  // namespace
