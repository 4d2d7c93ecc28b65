/*
 * Builds small worlds and checks what CollectScene puts into a SceneFrame: which meshes, lights,
 * particles and labels are kept, in what order and with what matrices. The fixture supplies a
 * world with a camera left at its default pose, where an object's z serves as its depth. Most
 * tests add objects through Mesh and then call Collect, which steps the world before gathering.
 * The particle and label test calls CollectScene itself, because it places things after its last
 * step.
 */
#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Text3D.h"
#include "engine/window/SceneFrame.h"

namespace engine {
namespace {

class SceneFrameTest : public ::testing::Test {
protected:
    // The tag is set before any test collects, and the tests reach the same camera through the
    // pointer to change its mask, activity or rotation. The world holds the component, so the
    // pointer is good only while that object lives.
    SceneFrameTest() {
        auto& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
    }
    // A queue of -1 leaves the choice to the blend mode: the Cutout mesh made that way is later
    // expected in kQueueCutout, while an explicit 4000 is kept. The returned renderer lets a
    // caller disable it, move its object to another layer or edit its material.
    MeshRenderer& Mesh(const char* name, PrimitiveMesh shape, Vec3 at, BlendMode blend = BlendMode::Opaque,
                       int queue = -1) {
        auto& obj = world.CreateObject(name);
        obj.transform().SetPosition(at);
        auto& r = obj.AddComponent<MeshRenderer>();
        r.mesh = shape;
        Material m;
        m.name = name;
        m.SetBlendMode(blend);
        m.renderQueue = queue;
        r.inlineMaterials.push_back(m);
        return r;
    }
    // Each call advances time by a sixtieth of a second and fills a fresh frame, so calling it
    // repeatedly samples an animation.
    SceneFrame Collect() {
        world.Step(1.0f / 60);
        SceneFrame f;
        CollectScene(world, f);
        return f;
    }
    World world;
    Camera* camera;
};

TEST_F(SceneFrameTest, OpaqueGoesFrontToBackAndBlendedBackToFront) {
    Mesh("FarBox", PrimitiveMesh::Box, {0, 0, 30});
    Mesh("NearBox", PrimitiveMesh::Box, {0, 0, 5});
    Mesh("Ball", PrimitiveMesh::Sphere, {0, 0, 2});
    Mesh("NearGlass", PrimitiveMesh::Box, {0, 0, 4}, BlendMode::Transparent);
    Mesh("FarGlass", PrimitiveMesh::Sphere, {0, 0, 40}, BlendMode::Fade);
    Mesh("Overlay", PrimitiveMesh::Quad, {0, 0, 1}, BlendMode::Transparent, 4000);
    Mesh("Cut", PrimitiveMesh::Box, {0, 0, 3}, BlendMode::Cutout);
    const SceneFrame f = Collect();
    ASSERT_TRUE(f.hasCamera);
    // Depth tells the items apart: each is on the camera's axis at a distinct distance.
    std::vector<float> depths;
    for (const DrawItem& i : f.items) depths.push_back(i.depth);
    // Opaque items come first, nearest first (2, 5, 30), then the cutout at 3, then the blended
    // ones farthest first (40, 4). The overlay ends the list at depth 1 because its queue outranks
    // distance.
    EXPECT_EQ(depths, (std::vector<float>{2, 5, 30, 3, 40, 4, 1}));
    EXPECT_EQ(f.items[3].blend, BlendMode::Cutout);
    EXPECT_EQ(f.items[3].queue, Material::kQueueCutout);
    EXPECT_EQ(f.items.back().queue, 4000);  // a later queue draws later, however near
}

TEST_F(SceneFrameTest, LeavesOutWhatTheCameraDoesNotDraw) {
    Mesh("Shown", PrimitiveMesh::Box, {0, 0, 5});
    Mesh("Off", PrimitiveMesh::Box, {0, 0, 6}).SetEnabled(false);
    Mesh("Inactive", PrimitiveMesh::Box, {0, 0, 7}).gameObject().SetActive(false);
    Mesh("Nothing", PrimitiveMesh::None, {0, 0, 8});
    Mesh("OtherLayer", PrimitiveMesh::Box, {0, 0, 9}).gameObject().SetLayer(9);
    // Clears bit 9 alone, so the shape on layer 9 drops out while the one on the default layer
    // stays.
    camera->cullingMask = ~(1 << 9);
    const SceneFrame f = Collect();
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_FLOAT_EQ(f.items[0].depth, 5);

    camera->gameObject().SetActive(false);
    const SceneFrame none = Collect();
    EXPECT_FALSE(none.hasCamera);
    EXPECT_TRUE(none.items.empty());
}

TEST_F(SceneFrameTest, AWobbleAmountSquashesTheShapeInTimeAndNoneLeavesItAlone) {
    Mesh("Still", PrimitiveMesh::Box, {0, 0, 5});
    MeshRenderer& jelly = Mesh("Jelly", PrimitiveMesh::Box, {0, 0, 6});
    // The amount is set on this renderer's own material, so the other box serves as the unmoving
    // control.
    jelly.inlineMaterials[0].SetFloat("_Amp", 5);
    float most = 0;
    // Thirty steps cover half a second, long enough for the largest deviation to be measured
    // below.
    for (int frame = 0; frame < 30; ++frame) {
        const SceneFrame f = Collect();
        ASSERT_EQ(f.items.size(), 2u);
        // Column 1 of the model matrix is the shape's y axis, and its length is the height scale.
        // The still box is item 0 because it is nearer, 5 against 6.
        EXPECT_FLOAT_EQ(glm::length(Vec3(f.items[0].model[1])), 1) << "no amount, no wobble";
        const float height = glm::length(Vec3(f.items[1].model[1]));
        const float width = glm::length(Vec3(f.items[1].model[0]));
        EXPECT_NEAR(height + width, 2, 1e-4f) << "squash in one axis, stretch in the other";
        most = std::max(most, std::abs(height - 1));
    }
    // The lower bound proves that the shape moved at all; the upper one holds the squash to a
    // tenth, so height stays between 0.9 and 1.1.
    EXPECT_GT(most, 0.05f);
    EXPECT_LE(most, 0.1f + 1e-4f);
}

TEST_F(SceneFrameTest, ShapesOutsideTheViewAreLeftOut) {
    Mesh("Ahead", PrimitiveMesh::Box, {0, 0, 10});
    Mesh("Behind", PrimitiveMesh::Box, {0, 0, -5});
    Mesh("FarLeft", PrimitiveMesh::Sphere, {-40, 0, 10});
    Mesh("BeyondFar", PrimitiveMesh::Box, {0, 0, 2000});
    // Its centre is out of view but its edge reaches in.
    Mesh("Edge", PrimitiveMesh::Plane, {-9, 0, 10});
    const SceneFrame f = Collect();
    std::vector<PrimitiveMesh> kept;
    for (const DrawItem& i : f.items) kept.push_back(i.mesh);
    EXPECT_EQ(kept, (std::vector<PrimitiveMesh>{PrimitiveMesh::Box, PrimitiveMesh::Plane}));
}

TEST_F(SceneFrameTest, TheStrongestDirectionalLightIsTheSunAndPointLightsAreCapped) {
    auto light = [&](LightType type, float intensity, Vec3 at) -> Light& {
        auto& obj = world.CreateObject("Light");
        obj.transform().SetPosition(at);
        auto& l = obj.AddComponent<Light>();
        l.type = type;
        l.intensity = intensity;
        l.color = Color{1, 0.5f, 0.25f, 1};
        return l;
    };
    // The weaker light is created first, so taking the first directional light found would give
    // the wrong sun colour.
    light(LightType::Directional, 0.5f, {0, 0, 0});
    light(LightType::Directional, 2, {0, 0, 0}).transform().SetEulerAngles({90, 0, 0});
    // Twelve lights at z 0 to 110 plus the spot at 1 compete for the slots. Those below 70 are the
    // seven at 0 to 60 and the spot, eight in all, so the position check also limits how large the
    // cap can be.
    for (int i = 0; i < 12; ++i) light(LightType::Point, 1, {0, 0, static_cast<float>(i * 10)});
    light(LightType::Spot, 1, {0, 0, 1}).spotAngle = 60;
    const SceneFrame f = Collect();
    ASSERT_TRUE(f.hasSun);
    EXPECT_NEAR(f.sunDirection.y, -1, 1e-5f);  // pitched 90 degrees: shining straight down
    // Colour times intensity: (1, 0.5, 0.25) times 2.
    EXPECT_EQ(f.sunColor, Vec3(2, 1, 0.5f));
    ASSERT_EQ(f.pointLights.size(), static_cast<size_t>(SceneFrame::kMaxPointLights));
    // The nearest lights are kept; the spot is one of them.
    for (const auto& p : f.pointLights) EXPECT_LT(p.position.z, 70);
    const bool haveSpot =
        std::any_of(f.pointLights.begin(), f.pointLights.end(), [](const PointLightData& p) {
            // spotAngle is the full cone, so 60 degrees is stored as the cosine of 30, about
            // 0.866.
            return p.spot && std::abs(p.cosHalfAngle - std::cos(glm::radians(30.0f))) < 1e-5f;
        });
    EXPECT_TRUE(haveSpot);
}

TEST_F(SceneFrameTest, ParticlesAndLabelsComeBackToFront) {
    auto& fx = world.CreateObject("Fx").AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.startSpeed = 0;
    fx.startLifetime = 10;
    auto& near = world.CreateObject("Near").AddComponent<Text3D>();
    near.text = "near";
    near.facesCamera = true;
    near.transform().SetPosition({0, 0, 3});
    auto& far = world.CreateObject("Far").AddComponent<Text3D>();
    far.text = "far";
    far.transform().SetPosition({0, 0, 9});
    world.CreateObject("Blank").AddComponent<Text3D>();  // no text: nothing to draw
    // Turning the camera makes its axes differ from the world's; without this a label facing the
    // camera would look the same as one keeping its own axes.
    camera->transform().SetEulerAngles({0, 30, 0});
    world.Step(1.0f / 60);
    fx.transform().SetPosition({0, 0, 2});
    // The near particle is emitted first, and moving the effect afterwards must leave it behind.
    // Emission order is thus the reverse of the expected order, so an unsorted list would fail.
    fx.Emit(1);
    fx.transform().SetPosition({0, 0, 20});
    fx.Emit(1);
    SceneFrame f;
    CollectScene(world, f);
    ASSERT_EQ(f.particles.size(), 2u);
    EXPECT_GT(f.particles[0].depth, f.particles[1].depth);
    ASSERT_EQ(f.labels.size(), 2u);
    EXPECT_EQ(f.labels[0].text, "far");
    // A label that faces the camera takes the camera's axes; the other keeps its own.
    EXPECT_EQ(Vec3(f.labels[1].model[0]), f.right);
    EXPECT_EQ(Vec3(f.labels[1].model[2]), f.forward);
    EXPECT_EQ(Vec3(f.labels[0].model[0]), Vec3(1, 0, 0));
}

}  // namespace
}  // namespace engine
