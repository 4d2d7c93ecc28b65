// The shipped character files, read by the engine's own reader, sit exactly on the bone objects
// of today's templates, and their clips move those bones as the templates' own clips do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/mesh/GltfFile.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/ContentDir.h"
#include "tests/game/player/RunnerTestWorld.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using nlohmann::json;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZUVO_TEST_CONTENT) / "assets";

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

json Template(const std::string& file, const std::string& path) {
    json obj = json::parse(Slurp(kAssets / file))["template"];
    std::stringstream names(path);
    std::string name;
    std::getline(names, name, '/');  // the template's own root
    while (std::getline(names, name, '/')) {
        json next;
        for (const json& child : obj["children"])
            if (child["name"] == name) next = child;
        obj = std::move(next);
    }
    return obj;
}

const json* ChildAt(const json& root, const std::string& path) {
    const json* obj = &root;
    std::stringstream names(path);
    std::string name;
    while (std::getline(names, name, '/')) {
        if (!obj->contains("children")) return nullptr;
        const json* next = nullptr;
        for (const json& child : obj->at("children"))
            if (child["name"] == name) next = &child;
        if (!next) return nullptr;
        obj = next;
    }
    return obj;
}

Vec3 Vector(const json& transform, const char* key, Vec3 fallback) {
    if (!transform.contains(key)) return fallback;
    const json& v = transform[key];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float Degrees(const Quat& a, const Quat& b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

Mat4 Local(const GltfNode& n) {
    return glm::translate(Mat4(1), n.position) * glm::mat4_cast(n.rotation) * glm::scale(Mat4(1), n.scale);
}

struct CharacterFile {
    const char* file;
    const char* templateFile;
    const char* rootPath;  // the object the file's root node stands for
    const char* mesh;
};

void PrintTo(const CharacterFile& c, std::ostream* os) {
    *os << c.file << "#" << c.mesh;
}

class CharacterFileRest : public testing::TestWithParam<CharacterFile> {};

TEST_P(CharacterFileRest, JointsStandOnTheTemplatesBonesAndUndoTheirInverseBinds) {
    const CharacterFile& c = GetParam();
    std::string error;
    auto file = ReadGltf(Slurp(kAssets / "Meshes" / c.file), c.file, nullptr, &error);
    ASSERT_TRUE(file) << error;
    auto mesh = file->FindMesh(c.mesh);
    ASSERT_TRUE(mesh && mesh->Skinned());
    const json root = Template(c.templateFile, c.rootPath);
    for (std::size_t j = 0; j < mesh->jointNames.size(); ++j) {
        const std::string& name = mesh->jointNames[j];
        SCOPED_TRACE(name);
        int node = -1;
        for (std::size_t n = 0; n < file->nodes.size(); ++n)
            if (file->nodes[n].name == name) node = static_cast<int>(n);
        ASSERT_GE(node, 0);
        // The joint's path below the root node names its object in the template.
        std::string path;
        Mat4 world(1);
        for (int n = node; n >= 0; n = file->nodes[static_cast<std::size_t>(n)].parent) {
            const GltfNode& at = file->nodes[static_cast<std::size_t>(n)];
            world = Local(at) * world;
            if (at.parent >= 0) path = path.empty() ? at.name : at.name + "/" + path;
        }
        const json* bone = ChildAt(root, path);
        ASSERT_TRUE(bone) << path << " is not in " << c.templateFile;
        const json transform = bone->value("transform", json::object());
        const GltfNode& n = file->nodes[static_cast<std::size_t>(node)];
        const Vec3 position = Vector(transform, "position", Vec3(0)),
                   scale = Vector(transform, "scale", Vec3(1));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(n.position[k], position[k], 1e-5f);
            EXPECT_NEAR(n.scale[k], scale[k], 1e-5f);
        }
        EXPECT_LT(Degrees(n.rotation, EulerDegrees(Vector(transform, "rotation", Vec3(0)))), 0.05f);
        const Mat4 product = mesh->inverseBindMatrices[j] * world;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(product[col][row], col == row ? 1 : 0, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, CharacterFileRest,
    testing::Values(CharacterFile{"Runner.glb", "ZuvoPlayer.json", "ZuvoPlayer/Mover/Character", "Body"},
                    CharacterFile{"Zombie.glb", "Zombie.json", "Zombie", "Body"},
                    CharacterFile{"ZombieBoss.glb", "ZombieBoss.json", "ZombieBoss", "Body"}),
    [](const testing::TestParamInfo<CharacterFile>& info) {
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

// The runner's bones (the template's Body, without its renderer), beside a ragdoll whose bodies
// carry the bones' names as the template's do, under an animator running a copy of the
// runner's controller with its transitions taken out, so a state plays as long as the test
// holds it there.
json RunnerRig(const std::string& controller) {
    std::function<json(const json&)> bones = [&](const json& obj) {
        json out = json::object();
        out["name"] = obj["name"];
        out["transform"] = obj.value("transform", json::object());
        out["children"] = json::array();
        for (const json& child : obj.value("children", json::array()))
            if (!child.contains("components")) out["children"].push_back(bones(child));
        return out;
    };
    const json character = Template("ZuvoPlayer.json", "ZuvoPlayer/Mover/Character");
    json rig = json::object();
    rig["name"] = "Character";
    rig["components"] = json::array({json{{"type", "Animator"}, {"controller", controller}}});
    json ragdoll = {{"name", "Ragdoll"}, {"children", json::array()}};
    for (const char* body : {"Head", "ArmL", "ArmR", "LegL", "LegR"})
        ragdoll["children"].push_back({{"name", body}});
    rig["children"] = json::array({bones(*ChildAt(character, "Body")), ragdoll});
    return rig;
}

struct Moment {
    const char* state;
    float seconds;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.state << " at " << m.seconds << " s";
}

class RunnerFileClip : public testing::TestWithParam<Moment> {};

TEST_P(RunnerFileClip, TurnsTheBonesAsTheTemplatesOwnClip) {
    test::ContentDir dir;
    dir.Write("project.json", R"({"scenes": ["Main"]})");
    dir.Write("assets/Meshes/Runner.glb", Slurp(kAssets / "Meshes/Runner.glb"));
    json ownClips = json::parse(Slurp(kAssets / "Anim/RunnerController.json"));
    for (json& layer : ownClips["fields"]["layers"]) {
        layer["transitions"] = json::array();
        // A state playing the file's clip has its source kept as "Runner" + the state's name.
        for (json& state : layer["states"]) {
            const std::string clip = state.value("clip", "");
            if (const auto hash = clip.find('#'); hash != std::string::npos)
                state["clip"] = "Runner" + clip.substr(hash + 1);
        }
    }
    json fromFile = ownClips;
    fromFile["fields"].erase("clips");
    for (json& layer : fromFile["fields"]["layers"])
        for (json& state : layer["states"])
            if (!state.value("clip", "").empty())
                state["clip"] = "Meshes/Runner.glb#" + state["name"].get<std::string>();
    dir.Write("assets/Anim/Own.json", ownClips.dump());
    dir.Write("assets/Anim/FromFile.json", fromFile.dump());
    test::TestWorld tw(dir.Config());
    auto roots = tw.Build(json::array({RunnerRig("Anim/Own"), RunnerRig("Anim/FromFile")}).dump());
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().ToString();
    ASSERT_EQ(roots.size(), 2u);

    const Moment& m = GetParam();
    for (GameObject* rig : roots) {
        auto* animator = rig->GetComponent<Animator>();
        ASSERT_TRUE(animator);
        for (int layer = 0; layer < animator->LayerCount(); ++layer) animator->SetLayerWeight(layer, 1);
        animator->Play(m.state);
        animator->Update(m.seconds);
    }
    for (const char* bone : {"Body", "Body/Hips", "Body/Hips/Spine", "Body/Hips/Spine/Head", "Body/Hips/Spine/ArmL",
                             "Body/Hips/Spine/ArmL/HandL", "Body/Hips/Spine/ArmR", "Body/Hips/Spine/ArmR/HandR",
                             "Body/Hips/LegL", "Body/Hips/LegR"}) {
        SCOPED_TRACE(bone);
        const Transform* own = roots[0]->transform().Find(bone);
        const Transform* file = roots[1]->transform().Find(bone);
        ASSERT_TRUE(own && file);
        EXPECT_LT(Degrees(own->LocalRotation(), file->LocalRotation()), 0.5f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(own->LocalPosition()[k], file->LocalPosition()[k], 1e-3f);
            EXPECT_NEAR(own->LocalScale()[k], file->LocalScale()[k], 1e-3f);
        }
    }
    // The file's channels name the bones by path, so the bodies named like them stay put.
    for (const auto& body : roots[1]->transform().Find("Ragdoll")->gameObject().Children()) {
        SCOPED_TRACE(body->Name());
        EXPECT_LT(Degrees(body->transform().LocalRotation(), Quat(1, 0, 0, 0)), 1e-3f);
    }
}

// The leans tell left from right, the run and the sign swing the arms through many keys.
INSTANTIATE_TEST_SUITE_P(States, RunnerFileClip,
                         testing::Values(Moment{"Left", 0.2f}, Moment{"Right", 0.35f}, Moment{"Run", 0.13f},
                                         Moment{"Run", 0.41f}, Moment{"Sign1", 0.6f}, Moment{"Dance", 0.7f}),
                         [](const testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.state) + "At" +
                                    std::to_string(static_cast<int>(info.param.seconds * 100)) + "cs";
                         });

// Every look of a shipped zombie, shown at rest on its ragdoll, binds each joint of its skin
// to an object that stands where the bone stood when the file was made: the skin lies exactly
// on the body (a joint bound to a namesake elsewhere, or a piece off its bone, bends it away).
class ShippedZombieLooks : public testing::TestWithParam<const char*> {};

TEST_P(ShippedZombieLooks, SitOnTheirRagdollAtRest) {
    test::RunnerTestWorld level;
    GameObject* zombie = level.world.assets().InstantiateTemplate(GetParam());
    ASSERT_NE(zombie, nullptr);
    zombie->GetComponent<Animator>()->SetEnabled(false);
    zombie->transform().SetPosition({1, 0, 4});
    zombie->SetActive(true);
    level.Frames(1);
    // Shown all at once (the zombie picks one as it starts), each for a frame to take its place.
    const auto skins = zombie->GetComponentsInChildren<SkinnedMeshRenderer>(/*includeInactive=*/true);
    ASSERT_GE(skins.size(), 2u);
    for (SkinnedMeshRenderer* skin : skins) skin->gameObject().SetActive(true);
    level.Frames(1);
    const Mat4 root = zombie->transform().LocalToWorld();
    for (SkinnedMeshRenderer* skin : skins) {
        SCOPED_TRACE(skin->gameObject().Name());
        const std::vector<Mat4>& palette = skin->JointPalette();
        EXPECT_TRUE(skin->MissingJoints().empty());
        ASSERT_FALSE(palette.empty());
        for (const Mat4& joint : palette)
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 4; ++row) EXPECT_NEAR(joint[col][row], root[col][row], 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedZombieLooks,
                         testing::Values("Zombie", "ZombieArmoured", "ZombieRunAway", "ZombieBoss",
                                         "ZombieBossArmoured"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
