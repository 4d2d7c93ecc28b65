#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/mesh/GltfFile.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"
#include "engine/window/Display.h"
#include "engine/window/GlRenderer.h"

namespace engine {
namespace {

// Plain ints, so sums of channels such as r + g + b do not wrap at 255.
struct Rgb {
    int r, g, b;
};

// Draws worlds offscreen at a quarter of the reference size (270x480 pixels). Skips when this
// machine has no offscreen OpenGL.
class GlRendererTest : public ::testing::Test {
protected:
    // The display comes first because the renderer needs its OpenGL context. An error text counts
    // as failure even when Init returns true. After a failure the renderer stays null, which is
    // what SetUp tests, and why_ holds the reason for the skip.
    static void SetUpTestSuite() {
        DisplayOptions options;
        options.offscreen = true;
        options.size = {270, 480};
        display_ = Display::Open(options, &why_).release();
        if (!display_) return;
        renderer_ = new GlRenderer();
        std::string error;
        if (!renderer_->Init(&error) || !error.empty()) {
            why_ = error;
            delete renderer_;
            renderer_ = nullptr;
        }
    }
    // The renderer goes first, while the context its OpenGL objects belong to still exists, and
    // SDL is shut down last. If opening failed the pointers are null, and deleting null does
    // nothing.
    static void TearDownTestSuite() {
        delete renderer_;
        delete display_;
        renderer_ = nullptr;
        display_ = nullptr;
        SDL_Quit();
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no offscreen OpenGL here: " << why_;
        auto& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        // With a black background a pixel that nothing covers reads as 0, which the checks of
        // mirrored positions depend on.
        camera->backgroundColor = Color::Black();
    }

    // An unlit block of colour: black surface, all emission.
    MeshRenderer& Block(const char* name, PrimitiveMesh shape, Vec3 at, Color color, Vec3 scale = Vec3(1)) {
        auto& obj = world.CreateObject(name);
        obj.transform().SetPosition(at);
        obj.transform().SetLocalScale(scale);
        auto& r = obj.AddComponent<MeshRenderer>();
        r.mesh = shape;
        Material m;
        // The surface colour keeps just the alpha, for blending. The visible colour is put in the
        // emission, so lights do not change what the tests expect.
        m.color = Color{0, 0, 0, color.a};
        m.emissionColor = Color{color.r, color.g, color.b, 1};
        r.inlineMaterials.push_back(m);
        return r;
    }
    // Stepping before drawing lets the world take in what the test has just built. At and
    // CountWhere read the pixels stored here, so they need a Draw before them and show the most
    // recent one.
    void Draw() {
        world.Step(1.0f / 60);
        renderer_->DrawWorld(world, display_->Mapping());
        pixels = renderer_->ReadPixels();
    }
    // x, y in picture pixels from the top-left.
    Rgb At(int x, int y) const {
        // Four bytes a pixel, in rows of 270 from the top: (10, 10) starts at byte (10 * 270 + 10)
        // * 4 = 10840. The index is not checked, so callers must stay inside the picture.
        const size_t i = (static_cast<size_t>(y) * 270 + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Where a world point shows in the picture (top-left origin).
    std::pair<int, int> PictureOf(Vec3 p) const {
        const Vec3 s = camera->WorldToScreenPoint(p);  // game pixels, bottom-left origin
        // Four game pixels make one picture pixel, and 479 is the last row, so subtracting flips
        // the origin. The centre of the screen, (540, 960), lands on (135, 239).
        return {static_cast<int>(s.x / 4), static_cast<int>(479 - s.y / 4)};
    }
    // Adds up the matches as 0 or 1. The parameter is a plain function pointer, so a lambda that
    // captures something cannot be passed.
    int CountWhere(bool (*match)(Rgb)) const {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x) n += match(At(x, y));
        return n;
    }

    static Display* display_;
    static GlRenderer* renderer_;
    static std::string why_;
    World world;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

Display* GlRendererTest::display_ = nullptr;
GlRenderer* GlRendererTest::renderer_ = nullptr;
std::string GlRendererTest::why_;

// Low green and blue are required as well, so white or yellow pixels do not count as red. The
// margins allow for small differences in shading.
bool IsRed(Rgb c) {
    return c.r > 200 && c.g < 40 && c.b < 40;
}

TEST_F(GlRendererTest, RightIsRightAndUpIsUp) {
    Block("Right", PrimitiveMesh::Box, {3, 0, 10}, {1, 0, 0, 1});
    Block("Up", PrimitiveMesh::Sphere, {0, 3, 10}, {0, 1, 0, 1});
    Draw();
    const auto [rx, ry] = PictureOf({3, 0, 10});
    EXPECT_GT(rx, 135);  // right of the centre of the picture
    const Rgb right = At(rx, ry);
    EXPECT_TRUE(IsRed(right)) << right.r << "," << right.g << "," << right.b;
    // The mirrored column must be empty. Without this a picture flipped left to right could pass
    // if something happened to cover both sides.
    const Rgb mirrored = At(269 - rx, ry);
    EXPECT_EQ(mirrored.r + mirrored.g + mirrored.b, 0);
    const auto [ux, uy] = PictureOf({0, 3, 10});
    EXPECT_LT(uy, 240);  // in the upper half
    EXPECT_GT(At(ux, uy).g, 200);
    // The same check for top and bottom: row 479 - uy is the vertical mirror image.
    EXPECT_EQ(At(ux, 479 - uy).g, 0);
}

std::optional<std::string> FixtureBytes(const std::string& name, std::string* = nullptr) {
    std::ifstream in(std::string(ZUVO_TEST_FIXTURES) + "/gltf/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(GlRendererTest, FileMeshesShowTheirTextureTheRightWayRoundAndSkinsBend) {
    std::string error;
    auto tile = ReadGltf(*FixtureBytes("tile.gltf"), "tile.gltf", &FixtureBytes, &error);
    ASSERT_TRUE(tile) << error;
    // The tile's front faces +z: turned round, it faces the camera, red corner up on the left.
    auto& obj = world.CreateObject("Tile");
    obj.transform().SetPosition({-0.5f, 0.5f, 4});
    obj.transform().SetEulerAngles({0, 180, 0});
    obj.AddComponent<MeshRenderer>().meshFile = tile->FindMesh("Tile");
    world.CreateObject("Sun").AddComponent<Light>();  // shining along +z, onto the tile's face
    auto strip = ReadGltf(*FixtureBytes("strip.glb"), "strip.glb", nullptr, &error);
    ASSERT_TRUE(strip) << error;
    // A strip on the right, turned to face the camera too, its upper joint bent over to lie
    // flat, pointing right.
    auto& rig = world.CreateObject("Rig");
    rig.transform().SetPosition({0.3f, -1.5f, 4});
    rig.transform().SetEulerAngles({0, 180, 0});
    auto& skin = rig.AddComponent<SkinnedMeshRenderer>();
    skin.meshFile = strip->FindMesh("Strip");
    Material white;
    white.color = Color::Black();
    white.emissionColor = Color::White();
    skin.inlineMaterials.push_back(white);
    auto& lower = world.CreateObject("Lower");
    lower.transform().SetParent(&rig.transform(), false);
    auto& upper = world.CreateObject("Upper");
    upper.transform().SetParent(&lower.transform(), false);
    upper.transform().SetLocalPosition({0, 1, 0});
    upper.transform().SetLocalEulerAngles({0, 0, 90});
    Draw();
    const Rgb topLeft = At(PictureOf({-0.9f, 0.9f, 4}).first, PictureOf({-0.9f, 0.9f, 4}).second);
    const Rgb topRight = At(PictureOf({-0.1f, 0.9f, 4}).first, PictureOf({-0.1f, 0.9f, 4}).second);
    EXPECT_GT(topLeft.r, 2 * std::max(topLeft.g, topLeft.b))
        << topLeft.r << "," << topLeft.g << "," << topLeft.b;
    EXPECT_GT(topRight.g, 2 * std::max(topRight.r, topRight.b))
        << topRight.r << "," << topRight.g << "," << topRight.b;
    // The bent half lies at the height of the joint, right of it; nothing is left standing above.
    const auto [bx, by] = PictureOf({0.8f, -0.48f, 4});
    EXPECT_GT(At(bx, by).r, 200);
    const auto [lx, ly] = PictureOf({0.3f, -1.0f, 4});
    EXPECT_GT(At(lx, ly).r, 200);
    const auto [ux, uy] = PictureOf({0.3f, 0.1f, 4});
    EXPECT_LT(At(ux, uy).r, 40);
    EXPECT_EQ(renderer_->Stats().triangles, 2 + 8);
}

// A lit, stretched tile and a bent skinned strip over a floor, casting on it in a slanting sun:
// placed and skinned on the device, every surface and shadow lands where the CPU put it.
TEST_F(GlRendererTest, FileMeshesOnTheDeviceLandWhereTheCpuPutThem) {
    std::string error;
    auto tile = ReadGltf(*FixtureBytes("tile.gltf"), "tile.gltf", &FixtureBytes, &error);
    auto strip = ReadGltf(*FixtureBytes("strip.glb"), "strip.glb", nullptr, &error);
    ASSERT_TRUE(tile && strip) << error;
    camera->transform().SetPosition({0, 3, -3});
    camera->transform().SetEulerAngles({30, 0, 0});
    auto& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>().shadows = true;
    QualitySettingsOf(world).shadowDistance = 20;
    MeshRenderer& floor = Block("Floor", PrimitiveMesh::Box, {0, -0.5f, 2}, Color::White(), {10, 1, 10});
    floor.inlineMaterials[0].color = Color::White();
    floor.inlineMaterials[0].emissionColor = Color::Black();
    auto& obj = world.CreateObject("Tile");
    obj.transform().SetPosition({-0.8f, 0.2f, 2});
    obj.transform().SetEulerAngles({0, 160, 10});
    obj.transform().SetLocalScale({1.5f, 0.7f, 1});
    obj.AddComponent<MeshRenderer>().meshFile = tile->FindMesh("Tile");
    auto& rig = world.CreateObject("Rig");
    rig.transform().SetPosition({0.6f, 0, 2.5f});
    rig.transform().SetEulerAngles({0, 200, 0});
    rig.AddComponent<SkinnedMeshRenderer>().meshFile = strip->FindMesh("Strip");
    auto& lower = world.CreateObject("Lower");
    lower.transform().SetParent(&rig.transform(), false);
    lower.transform().SetLocalEulerAngles({10, 0, 0});
    auto& upper = world.CreateObject("Upper");
    upper.transform().SetParent(&lower.transform(), false);
    upper.transform().SetLocalPosition({0, 1, 0});
    upper.transform().SetLocalEulerAngles({20, 0, 60});
    renderer_->SetDeviceMeshes(false);
    Draw();
    const std::vector<std::uint8_t> cpu = pixels;
    const int cpuTriangles = renderer_->Stats().triangles;
    renderer_->SetDeviceMeshes(true);
    Draw();
    EXPECT_EQ(renderer_->Stats().triangles, cpuTriangles);
    // Rounding may differ along edges; a misplaced vertex or shadow moves whole patches.
    int differing = 0, drawn = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        int most = 0;
        for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(pixels[i + k] - cpu[i + k]));
        differing += most > 24;
        drawn += pixels[i] + pixels[i + 1] + pixels[i + 2] > 0;
    }
    EXPECT_GT(drawn, 270 * 480 / 2);
    EXPECT_LT(differing, 60);
}

TEST_F(GlRendererTest, NearSurfacesHideFarOnesAndGlassBlends) {
    Block("Far", PrimitiveMesh::Box, {0, 0, 10}, {1, 0, 0, 1}, Vec3(4));
    Block("Near", PrimitiveMesh::Box, {-1.5f, 0, 5}, {0, 1, 0, 1});
    auto& glass = Block("Glass", PrimitiveMesh::Quad, {1, 0, 5}, {0, 0, 1, 0.5f});
    // The alpha of 0.5 needs this blend mode to take effect. The glass then adds 0.5 * 255, about
    // 128, of blue and lets the same amount of the red behind it through.
    glass.inlineMaterials[0].SetBlendMode(BlendMode::Fade);
    Draw();
    const auto [nx, ny] = PictureOf({-1.5f, 0, 5});
    const Rgb near = At(nx, ny);
    EXPECT_GT(near.g, 200);
    EXPECT_LT(near.r, 40);
    const auto [gx, gy] = PictureOf({1, 0, 5});
    const Rgb seen = At(gx, gy);
    // Half blue over red: both show.
    EXPECT_NEAR(seen.r, 128, 20);
    EXPECT_NEAR(seen.b, 128, 20);
}

TEST_F(GlRendererTest, OrthographicSizeDoesNotShrinkWithDistance) {
    camera->orthographic = true;
    // This is half the visible height. At 48 pixels a unit the 270-pixel width shows 2.8 units to
    // each side, so the boxes, which reach 2.5, fit whole.
    camera->orthographicSize = 5;
    Block("Near", PrimitiveMesh::Box, {-2, 0, 5}, {1, 0, 0, 1});
    Block("Far", PrimitiveMesh::Box, {2, 0, 60}, {1, 0, 0, 1});
    Draw();
    // 10 units of height over 480 pixels: each unit box is 48 pixels square, near or far.
    EXPECT_NEAR(CountWhere(IsRed), 2 * 48 * 48, 2 * 48 * 4);
}

TEST_F(GlRendererTest, FogTurnsFarSurfacesToTheFogColour) {
    RenderSettings& s = RenderSettingsOf(world);
    s.fog = true;
    s.fogMode = FogMode::Linear;
    // Linear fog from 0 to 20 covers about 3 / 20 = 15 percent at the near box, so green rises to
    // roughly 38, below the limit of 60. At 19 units it is about 95 percent. Red stays high
    // throughout because the white fog contains it too, so green is the channel that tells.
    s.fogStartDistance = 0;
    s.fogEndDistance = 20;
    s.fogColor = Color{1, 1, 1, 1};
    Block("Near", PrimitiveMesh::Box, {-0.4f, 0, 3}, {1, 0, 0, 1}, Vec3(0.5f));
    Block("Far", PrimitiveMesh::Box, {2, 0, 19}, {1, 0, 0, 1});
    Draw();
    const auto [nx, ny] = PictureOf({-0.4f, 0, 3});
    EXPECT_GT(At(nx, ny).r, 200);
    EXPECT_LT(At(nx, ny).g, 60);  // a little fog at 3 of 20 units
    const auto [fx, fy] = PictureOf({2, 0, 19});
    EXPECT_GT(At(fx, fy).g, 200);  // nearly all fog
}

TEST_F(GlRendererTest, InterfaceDrawsOverTheSceneWhereItsRectanglesAre) {
    // A red backdrop, so a pixel that the interface leaves uncovered reads as red and not as
    // background.
    Block("Behind", PrimitiveMesh::Box, {0, 0, 15}, {1, 0, 0, 1}, Vec3(20));
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Takes the corners in canvas units from the bottom-left. With anchors and pivot all at (0,
    // 0), the position is simply the lower corner and the size the difference.
    auto element = [&](const char* name, Vec2 min, Vec2 max) -> GameObject& {
        auto& obj = world.CreateObject(name, &canvas);
        auto& rt = obj.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = min;
        rt.sizeDelta = max - min;
        return obj;
    };
    // Top-left corner, 400 x 400 game pixels: 100 x 100 in the picture.
    element("Corner", {0, 1520}, {400, 1920}).AddComponent<Image>().color = Color{1, 1, 0, 1};
    // In the picture this is x 150 to 250 in the bottom 100 rows. Half filled, the blue ends at x
    // 200, so the samples below at 160 and 240 fall on either side of the cut.
    auto& half = element("Half", {600, 0}, {1000, 400}).AddComponent<Image>();
    half.color = Color{0, 0, 1, 1};
    half.fillMethod = ImageFillMethod::Horizontal;
    half.fillAmount = 0.5f;
    auto& label = element("Label", {0, 600}, {1080, 900}).AddComponent<Text>();
    label.text = "WWWW";
    label.fontSize = 120;
    label.color = Color{0, 1, 0, 1};
    Draw();
    const Rgb corner = At(10, 10);
    EXPECT_TRUE(corner.r > 250 && corner.g > 250 && corner.b < 5);
    EXPECT_TRUE(IsRed(At(150, 150)));
    // The half-filled image: its left half blue, right half the scene behind.
    EXPECT_GT(At(160, 430).b, 250);
    EXPECT_TRUE(IsRed(At(240, 430)));
    // The text inks green pixels inside its own rectangle only.
    int inkInside = 0, inkOutside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x) {
            const Rgb c = At(x, y);
            // The low red limit leaves out the yellow corner, which is just as green. The label
            // spans 600 to 900 from the bottom, rows 255 to 330 in the picture, and the range adds
            // a row or two for soft edges.
            if (c.g > 200 && c.r < 100) (y >= 253 && y <= 331 ? inkInside : inkOutside)++;
        }
    EXPECT_GT(inkInside, 500);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(GlRendererTest, LabelsShowWhereTheyStand) {
    auto& obj = world.CreateObject("Label");
    obj.transform().SetPosition({0, 2, 10});
    auto& label = obj.AddComponent<Text3D>();
    label.text = "HI";
    label.fontSize = 2;
    label.facesCamera = true;
    Draw();
    const auto [x, y] = PictureOf({0, 2, 10});
    int ink = 0;
    // Counts bright pixels in a window of 61 x 41 around the label's projected position, since a
    // single sample could fall between the letters.
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -30; dx <= 30; ++dx) ink += At(x + dx, y + dy).r > 200;
    EXPECT_GT(ink, 100);
    EXPECT_EQ(At(x, 479 - y).r, 0);  // the same spot mirrored: background only
}

// A cube over a lit floor under a sun straight overhead: the floor under the cube is darker than
// the floor beside it when the cube casts and the floor takes shadows, also when the cube itself is
// above the view.
struct ShadowCase {
    const char* name;
    float height;  // of the cube
    bool sunCasts, cubeCasts, floorReceives;
    bool shaded;
};

void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class GlShadowTest : public GlRendererTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(GlShadowTest, TheFloorUnderACasterIsShadedOnlyWhenBothTakePart) {
    const ShadowCase c = GetParam();
    camera->transform().SetPosition({0, 8, -8});
    camera->transform().SetEulerAngles({40, 0, 0});
    auto& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});
    auto& light = sun.AddComponent<Light>();
    light.shadows = c.sunCasts;
    QualitySettingsOf(world).shadowDistance = 40;
    auto lit = [&](const char* name, Vec3 at, Vec3 scale) -> MeshRenderer& {
        MeshRenderer& r = Block(name, PrimitiveMesh::Box, at, Color::White(), scale);
        r.inlineMaterials[0].color = Color::White();
        r.inlineMaterials[0].emissionColor = Color::Black();
        return r;
    };
    lit("Floor", {0, -0.5f, 0}, {30, 1, 30}).receiveShadows = c.floorReceives;
    lit("Cube", {0, c.height, 0}, Vec3(1)).castShadows = c.cubeCasts;
    Draw();
    const auto [ux, uy] = PictureOf({0, 0, 0});
    const auto [bx, by] = PictureOf({3, 0, 0});
    const Rgb under = At(ux, uy), beside = At(bx, by);
    EXPECT_GT(beside.r, 150);
    if (c.shaded)
        EXPECT_LT(under.r, beside.r * 2 / 3) << under.r << " under, " << beside.r << " beside";
    else
        EXPECT_NEAR(under.r, beside.r, 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlShadowTest,
                         ::testing::Values(ShadowCase{"Casts", 1.5f, true, true, true, true},
                                           ShadowCase{"CasterAboveTheView", 12, true, true, true, true},
                                           ShadowCase{"SunWithoutShadows", 1.5f, false, true, true, false},
                                           ShadowCase{"CubeDoesNotCast", 1.5f, true, false, true, false},
                                           ShadowCase{"FloorDoesNotReceive", 1.5f, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
