// A skinned mesh follows the scene objects named like its joints, moved by a clip from the same
// file through an ordinary animator.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/mesh/Skinning.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/ContentDir.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

std::string Fixture(const char* name) {
    std::ifstream in(std::string(ZUVO_TEST_FIXTURES) + "/gltf/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lower (a step to z = 1 at 0.5 s) carries Upper (turning 90 degrees about z over 1 s, linearly).
const char* kRig = R"({"name": "Rig", "components": [
    {"type": "SkinnedMeshRenderer", "mesh": "Meshes/Strip.glb#Strip"},
    {"type": "Animator", "controller": "Anim/Strip"}],
  "children": [{"name": "Lower", "children": [{"name": "Upper", "transform": {"position": [0, 1, 0]}}]}]})";

const char* kController = R"({"record": "AnimatorController", "fields": {
  "layers": [{"name": "Base", "defaultState": "Bend",
    "states": [{"name": "Bend", "clip": "Meshes/Strip.glb#Bend", "loop": "Once"}]}]}})";

struct Moment {
    float seconds;
    float lowerZ;   // where the stepped translation has Lower
    float degrees;  // Upper's turn
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.seconds << " s";
}

class SkinnedStrip : public testing::TestWithParam<Moment> {};

TEST_P(SkinnedStrip, TheTopVertexGoesWhereTheJointsTakeIt) {
    test::ContentDir dir;
    dir.Write("project.json", R"({"scenes": ["Main"]})");
    dir.Write("assets/Meshes/Strip.glb", Fixture("strip.glb"));
    dir.Write("assets/Anim/Strip.json", kController);
    test::TestWorld tw(dir.Config());
    auto roots = tw.Build(kRig);
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().ToString();
    auto* skin = roots[0]->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin && skin->meshFile);
    tw.Seconds(GetParam().seconds);

    std::vector<SkinnedVertex> out;
    SkinPrimitive(skin->meshFile->primitives[0], skin->JointPalette(), out);
    EXPECT_TRUE(skin->MissingJoints().empty());
    // In the file's axes the top corner (0.1, 2) turns about Upper's joint (0, 1); the engine
    // sees it with x mirrored.
    const float a = glm::radians(GetParam().degrees);
    const Vec3 want(-(0.1f * std::cos(a) - std::sin(a)), 1 + 0.1f * std::sin(a) + std::cos(a),
                    GetParam().lowerZ);
    EXPECT_NEAR(out[9].position.x, want.x, 2e-3f);
    EXPECT_NEAR(out[9].position.y, want.y, 2e-3f);
    EXPECT_NEAR(out[9].position.z, want.z, 2e-3f);
    // The bottom row hangs on Lower alone and only steps.
    EXPECT_NEAR(out[0].position.z, GetParam().lowerZ, 1e-4f);
    EXPECT_NEAR(out[0].position.y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Clip, SkinnedStrip,
                         testing::Values(Moment{0, 0, 0}, Moment{0.25f, 0, 22.5f}, Moment{0.75f, 1, 67.5f},
                                         Moment{1.5f, 1, 90}),
                         [](const testing::TestParamInfo<Moment>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param.seconds * 100)) + "cs";
                         });

TEST(SkinnedMeshRenderer, AJointWithNoObjectOfItsNameFollowsTheRenderer) {
    test::ContentDir dir;
    dir.Write("project.json", R"({"scenes": ["Main"]})");
    dir.Write("assets/Meshes/Strip.glb", Fixture("strip.glb"));
    test::TestWorld tw(dir.Config());
    auto roots = tw.Build(R"({"name": "Rig", "transform": {"position": [5, 0, 0]},
      "components": [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/Strip.glb#Strip"}],
      "children": [{"name": "Lower"}]})");
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().ToString();
    auto* skin = roots[0]->GetComponent<SkinnedMeshRenderer>();
    const auto& palette = skin->JointPalette();
    EXPECT_EQ(skin->MissingJoints(), std::vector<std::string>{"Upper"});
    // Upper's stand-in is the renderer at x = 5, with Upper's inverse bind matrix.
    EXPECT_NEAR(palette[1][3].x, 5, 1e-5f);
    EXPECT_NEAR(palette[1][3].y, -1, 1e-5f);
}

TEST(SkinnedMeshRenderer, ContentNamingAMissingMeshIsAnError) {
    test::ContentDir dir;
    dir.Write("project.json", R"({"scenes": ["Main"]})");
    dir.Write("assets/Meshes/Strip.glb", Fixture("strip.glb"));
    test::TestWorld tw(dir.Config());
    tw.Build(R"({"name": "Rig", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Strip.glb#Body"}]})");
    ASSERT_EQ(tw.errors.size(), 1u);
    EXPECT_NE(tw.errors[0].ToString().find("has no mesh or node named \"Body\""), std::string::npos)
        << tw.errors[0].ToString();
    // A shape's name still reads as before.
    auto shape = tw.Build(R"({"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]})");
    ASSERT_TRUE(tw.errors.empty());
    EXPECT_EQ(shape[0]->GetComponent<MeshRenderer>()->mesh, PrimitiveMesh::Sphere);
}

}  // namespace
