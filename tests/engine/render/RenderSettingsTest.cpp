/*
 * Checks quality levels, fog and the render components that scene data describes. The quality and
 * fog tests work on plain settings objects, and a third shows that two worlds do not share theirs.
 * The last test writes a material asset into a temporary content folder, builds objects from a
 * JSON snippet and follows the values into components, world settings and a copied object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loop/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(QualitySettings, ChoosingALevelAppliesItsValues) {
    QualitySettings q;
    // The numbers are shadow distance, texture limit and antialiasing samples. Potato's 7 and 3
    // and Tablet's 16 are out of range on purpose and come out as 3, 2 and 8.
    q.SetLevels({
        {"Potato", 10, 7, 3},
        {"Phone", 40, 1, 2},
        {"Tablet", 80, 0, 16},
    });
    EXPECT_EQ(q.Names(), (std::vector<std::string>{"Potato", "Phone", "Tablet"}));

    struct Case {
        int asked, level;
        float shadowDistance;
        int textureLimit, antiAliasing;
    };
    const Case cases[] = {
        {1, 1, 40, 1, 2},  {0, 0, 10, 3, 2},  // texture limit and samples brought into range
        {2, 2, 80, 0, 8},  {9, 2, 80, 0, 8},  // past the end: the last level
        {-1, 0, 10, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // A junk value, so that a SetLevel that applied nothing could not pass on what the
        // previous case left behind.
        q.shadowDistance = -5;
        q.SetLevel(c.asked);
        EXPECT_EQ(q.Level(), c.level);
        EXPECT_FLOAT_EQ(q.shadowDistance, c.shadowDistance);
        EXPECT_EQ(q.textureLimit, c.textureLimit);
        EXPECT_EQ(q.antiAliasing, c.antiAliasing);
    }

    // Without apply only the index moves, until Apply.
    q.SetLevel(1, false);
    // The last case left level 0 applied, so the distance is still Potato's 10 although the index
    // is now 1.
    EXPECT_FLOAT_EQ(q.shadowDistance, 10);
    q.Apply();
    EXPECT_FLOAT_EQ(q.shadowDistance, 40);
}

TEST(RenderSettings, FogVisibilityByMode) {
    RenderSettings s;
    EXPECT_FLOAT_EQ(s.FogVisibility(1000), 1) << "fog off";
    s.fog = true;
    // The mode has not been set, so this relies on Linear being the default. Visibility falls from
    // 1 at the start to 0 at the end: at 20 it is (30 - 20) / (30 - 10) = 0.5, and 5 and 40 are
    // held at the two limits.
    s.fogStartDistance = 10;
    s.fogEndDistance = 30;
    EXPECT_FLOAT_EQ(s.FogVisibility(5), 1);
    EXPECT_FLOAT_EQ(s.FogVisibility(20), 0.5f);
    EXPECT_FLOAT_EQ(s.FogVisibility(40), 0);
    s.fogMode = FogMode::Exponential;
    s.fogDensity = 0.1f;
    // Density times distance is 0.1 * 10 = 1.
    EXPECT_NEAR(s.FogVisibility(10), std::exp(-1.0f), 1e-5f);
    s.fogMode = FogMode::ExponentialSquared;
    // The product is squared here: (0.1 * 20)^2 = 4.
    EXPECT_NEAR(s.FogVisibility(20), std::exp(-4.0f), 1e-5f);

    // An offset keeps every fog that much further off; a negative one brings it closer.
    s.fogOffset = 10;
    // The offset is taken off the distance, so 30 now looks as 20 did.
    EXPECT_NEAR(s.FogVisibility(30), std::exp(-4.0f), 1e-5f);
    // 8 - 10 is negative and must count as zero; squaring -0.2 instead would put a little fog
    // right in front of the camera.
    EXPECT_FLOAT_EQ(s.FogVisibility(8), 1);
    s.fogMode = FogMode::Linear;
    EXPECT_FLOAT_EQ(s.FogVisibility(30), 0.5f);
    s.fogOffset = -10;
    // 10 + 10 = 20, halfway through the linear range again.
    EXPECT_FLOAT_EQ(s.FogVisibility(10), 0.5f);
}

TEST(RenderSettings, EachWorldKeepsItsOwn) {
    World a, b;
    RenderSettingsOf(a).fog = true;
    QualitySettingsOf(a).SetLevel(0);
    EXPECT_FALSE(RenderSettingsOf(b).fog);
    // A new world does not start at level 0, so a's choice leaking into b would be noticed.
    EXPECT_NE(QualitySettingsOf(b).Level(), 0);
    // Repeated calls give the same object, which is what lets settings be changed through the
    // returned reference.
    EXPECT_EQ(&RenderSettingsOf(a), &RenderSettingsOf(a));
}

TEST(RenderContent, SceneSnippetBuildsLightsRenderersAndEffects) {
    const auto dir = std::filesystem::temp_directory_path() / "zuvo_render_content";
    // A failed ASSERT returns before the cleanup at the end, so a folder left by such a run is
    // cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets/Materials");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // world reads it.
    std::ofstream(dir / "assets/Materials/Lava.json")
        << R"({"record": "Material", "fields": {"name": "Lava", "emissionColor": [2, 0.5, 0, 1],
              "blendMode": "Cutout", "keywords": ["EMISSION"]}})";

    test::TestWorld tw({.dataDir = "", .contentRoot = dir.string()});
    // The checks below index roots by position, so they depend on the order of this array. The
    // asset reference leaves out the assets folder and the .json ending.
    auto roots = tw.Build(R"([
        {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "Light", "lightType": "Directional", "intensity": 1.2, "shadows": true}]},
        {"name": "Lamp", "components": [{"type": "Light", "lightType": "Spot", "range": 8, "spotAngle": 40,
                                         "color": [1, 0.9, 0.7, 1]}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "Box", "castShadows": false,
            "sharedMaterials": [{"asset": "Materials/Lava"}],
            "inlineMaterials": [{}, {"color": [0.2, 0.8, 0.2, 1], "blendMode": "Fade",
                                     "floats": [{"name": "glossiness", "value": 0.7}]}]}]},
        {"name": "Env", "components": [{"type": "RenderEnvironment",
            "settings": {"fog": true, "fogMode": "Exponential", "fogDensity": 0.02,
                         "ambientColor": [0.1, 0.1, 0.2, 1]}}]},
        {"name": "Smoke", "components": [{"type": "ParticleEffect", "emissionRate": 60, "startLifetime": 2,
                                          "startColor": [0.5, 0.5, 0.5, 0.5]}]}
    ])");
    // The message is built only if the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().message;
    ASSERT_EQ(roots.size(), 5u);

    auto* sun = roots[0]->GetComponent<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_TRUE(sun->shadows);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    auto* lamp = roots[1]->GetComponent<Light>();
    EXPECT_EQ(lamp->type, LightType::Spot);
    EXPECT_FLOAT_EQ(lamp->spotAngle, 40);

    auto* crate = roots[2]->GetComponent<MeshRenderer>();
    // One shared and two inline entries share two slots; the empty inline entry is there to put
    // the green one at index 1.
    ASSERT_EQ(crate->MaterialCount(), 2);
    EXPECT_EQ(crate->mesh, PrimitiveMesh::Box);
    EXPECT_FALSE(crate->castShadows);
    EXPECT_EQ(crate->SharedMaterial(0)->name, "Lava");
    // 2450 is the Cutout queue, so the blend mode was read from the asset file.
    EXPECT_EQ(crate->SharedMaterial(0)->RenderQueue(), 2450);
    EXPECT_TRUE(crate->SharedMaterial(0)->IsKeywordEnabled("EMISSION"));
    EXPECT_EQ(crate->SharedMaterial(0), tw.world.assets().Load<Material>("Materials/Lava"))
        << "one shared asset";
    EXPECT_EQ(crate->SharedMaterial(1)->RenderQueue(), 3000);
    EXPECT_FLOAT_EQ(crate->SharedMaterial(1)->GetFloat("glossiness"), 0.7f);

    // The component's settings have reached the world before a single frame was run.
    EXPECT_TRUE(RenderSettingsOf(tw.world).fog);
    EXPECT_EQ(RenderSettingsOf(tw.world).fogMode, FogMode::Exponential);

    auto* smoke = roots[4]->GetComponent<ParticleEffect>();
    tw.Frames(30);
    EXPECT_TRUE(smoke->IsPlaying()) << "plays on awake";
    // 30 frames at 60 a second are 0.5 s, which at 60 particles a second makes 30. None has died,
    // with a lifetime of 2 s.
    EXPECT_NEAR(smoke->ParticleCount(), 30, 1);

    // Copies keep the values; the copy's own material stays its own.
    GameObject& copy = tw.world.Instantiate(*roots[2]);
    auto* copied = copy.GetComponent<MeshRenderer>();
    // Must come before the material() calls below, which replace the shared entry in both slots.
    EXPECT_EQ(copied->SharedMaterial(0), crate->SharedMaterial(0));
    EXPECT_NE(copied->material(), crate->material());
    std::filesystem::remove_all(dir);
}

}  // namespace
