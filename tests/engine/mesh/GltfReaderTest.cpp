// Files from another exporter load into the engine's axes; hostile files give clear errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/content/SafeRead.h"
#include "engine/mesh/GltfFile.h"
#include "engine/mesh/MeshAssets.h"
#include "tests/support/ContentDir.h"

using namespace engine;

namespace {

// Gives glTF bytes to ReadGltf directly, and to LoadMesh, LoadFileClip and CheckAll through a
// temporary content folder. The good fixtures are checked for the values they should have once
// turned into the engine's axes. The hostile cases each parse the strip's source afresh, let a
// function from the table damage it, and expect no file and an error with the words listed beside
// that function. The last test covers paths, missing names, escaping buffers and the size cap.
const std::filesystem::path kFixtures = std::filesystem::path(ZUVO_TEST_FIXTURES) / "gltf";

// A missing fixture yields an empty string rather than an exception, so it surfaces as a reader or
// parse error in the test that wanted it.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each axis is checked on its own, so a failure tells which one was mirrored or moved wrongly.
void ExpectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(GltfReader, SkinnedStripFromAnotherExporter) {
    std::string error;
    auto file = ReadGltf(Slurp(kFixtures / "strip.glb"), "strip.glb", nullptr, &error);
    ASSERT_TRUE(file) << error;
    auto mesh = file->FindMesh("Strip");
    ASSERT_TRUE(mesh);
    // The order matters as much as the names: vertex joints and inverse bind matrices are looked
    // up by position in this list, so index 1 below means Upper.
    ASSERT_EQ(mesh->jointNames, (std::vector<std::string>{"Lower", "Upper"}));
    ASSERT_EQ(mesh->primitives.size(), 1u);
    const MeshPrimitive& p = mesh->primitives[0];
    EXPECT_EQ(p.positions.size(), 10u);
    // Ten vertices in five rows of two enclose four quads, and two triangles for each make 8.
    EXPECT_EQ(mesh->TriangleCount(), 8);
    // x is mirrored into the engine's left-handed axes; the bind matrix moves down to Upper.
    ExpectNear(p.positions[1], {-0.1f, 0, 0});
    // Matrices are indexed by column first, so [1][3] is the translation column of the second
    // joint's matrix. Moving down by 1 brings a point at height 1 to Upper's origin.
    ExpectNear(Vec3(mesh->inverseBindMatrices[1][3]), {0, -1, 0});
    // The middle row is shared by both joints, the top row hangs on Upper alone.
    EXPECT_EQ(p.weights[4], Vec4(0.5f, 0.5f, 0, 0));
    // Vertex 9 is the last one of the top row, and 1 is Upper's place in jointNames.
    EXPECT_EQ(p.joints[9][0], 1);
    // A parent is an index into the same nodes list, so node 2 hangs on node 1.
    EXPECT_EQ(file->nodes[2].parent, 1);
    auto clip = file->FindClip("Bend");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->curves.size(), 3u);
    EXPECT_TRUE(clip->curves[0].step);
    EXPECT_EQ(clip->curves[1].rotations.size(), 2u);
}

TEST(GltfReader, TexturedGltfReadsItsBufferAndImageBesideIt) {
    test::ContentDir dir;
    dir.Write("project.json", R"({"scenes": ["Main"]})");
    // All three go into one folder because a .gltf names its buffer and image by paths relative to
    // itself.
    for (const char* name : {"tile.gltf", "tile.bin", "baseColor.png"})
        dir.Write(std::string("assets/Props/") + name, Slurp(kFixtures / name));
    World world(dir.Config());
    std::string error;
    // The part after # picks the mesh inside the file.
    auto mesh = LoadMesh(world.assets(), "Props/tile.gltf#Tile", &error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->materials.size(), 1u);
    const MeshMaterial& m = mesh->materials[0];
    EXPECT_EQ(m.baseColor, Color(1, 0.5f, 1, 1));
    ASSERT_TRUE(m.baseColorTexture);
    EXPECT_EQ(m.baseColorTexture->width, 2);
    // Top row first: red, then green.
    EXPECT_EQ(m.baseColorTexture->rgba[0], 255);
    // Four bytes make a pixel, so byte 5 is 1 * 4 + 1: the green channel of the second pixel,
    // while byte 0 above is the red of the first.
    EXPECT_EQ(m.baseColorTexture->rgba[5], 255);
    const MeshPrimitive& p = mesh->primitives[0];
    EXPECT_EQ(p.uvs[3], Vec2(0, 0));
    EXPECT_EQ(p.colors.size(), 4u);
    // Mirroring turns the winding round, so faces keep the engine's rule: cross(b - a, c - a)
    // along the outward normal.
    const Vec3 a = p.positions[p.indices[0]], b = p.positions[p.indices[1]], c = p.positions[p.indices[2]];
    // Only the sign counts: a negative value would mean the triangle faces away from its own
    // normal.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), p.normals[p.indices[0]]), 0);
}

// A change made to the hand-written source of the strip (or to its bytes), and what the error
// must say.
struct Hostile {
    const char* name;
    // The function may edit the parsed source or ignore it; what it returns is what gets read, so
    // a case can hand over bytes that are no JSON at all.
    std::function<std::string(nlohmann::json&)> damage;  // the file's bytes
    const char* error;
};

void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

std::string Dump(nlohmann::json& j) {
    return j.dump();
}

class GltfHostileFile : public testing::TestWithParam<Hostile> {};

TEST_P(GltfHostileFile, IsRefusedWithAClearError) {
    // Parsed anew for every case, so no damage carries over into the next one.
    auto source = nlohmann::json::parse(Slurp(kFixtures / "src/strip.gltf"));
    const std::string bytes = GetParam().damage(source);
    std::string error;
    EXPECT_FALSE(ReadGltf(bytes, "bad.gltf", nullptr, &error));
    EXPECT_NE(error.find("bad.gltf: "), std::string::npos) << error;
    // The search respects case, so an expected "glTF" cannot be met by the "bad.gltf" label in the
    // message.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// A PNG header that claims a picture far larger than any texture should be.
std::string HugePng() {
    // 5000 x 5000, RGBA.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0\0\0\0\0", 33);
    return "data:image/png;base64," + [&] {
        static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        // Base64 turns three bytes into four characters. The header's 33 bytes make 11 full groups
        // and 44 characters, so no '=' is needed for this input.
        for (std::size_t i = 0; i < png.size(); i += 3) {
            // The cast to unsigned char comes first because the leading byte 0x89 would be
            // negative where char is signed, and its sign bits would spoil the group. The first
            // group, 0x89 0x50 0x4e, splits into 34, 21, 1 and 14, giving "iVBO".
            unsigned v = static_cast<unsigned char>(png[i]) << 16;
            if (i + 1 < png.size()) v |= static_cast<unsigned char>(png[i + 1]) << 8;
            if (i + 2 < png.size()) v |= static_cast<unsigned char>(png[i + 2]);
            out += k[(v >> 18) & 63];
            out += k[(v >> 12) & 63];
            out += i + 1 < png.size() ? k[(v >> 6) & 63] : '=';
            out += i + 2 < png.size() ? k[v & 63] : '=';
        }
        return out;
    }();
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, GltfHostileFile,
    testing::Values(Hostile{"Malformed", [](nlohmann::json& j) { return Dump(j).substr(0, 40); },
                            "bad.gltf: "},
                    Hostile{"TruncatedBinary",
                            [](nlohmann::json&) {
                                const std::string glb = Slurp(kFixtures / "strip.glb");
                                // Half the file keeps the binary header, whose stated length now
                                // exceeds the bytes that follow.
                                return glb.substr(0, glb.size() / 2);
                            },
                            "glTF"},
                    Hostile{"DeeplyNested",
                            [](nlohmann::json&) {
                                // glTF lets extras hold any JSON, so the 5000 brackets break no
                                // rule of the format and the refusal has to come from the depth
                                // alone.
                                return R"({"asset": {"version": "2.0"}, "extras": )" +
                                       std::string(5000, '[') + std::string(5000, ']') + "}";
                            },
                            "nest"},
                    Hostile{"HugeImage",
                            [](nlohmann::json& j) {
                                // The picture is a header without pixel data, so the expected
                                // message depends on the claimed 5000 being held against the limit
                                // of 4096.
                                j["images"] = {{{"uri", HugePng()}}};
                                return Dump(j);
                            },
                            "at most 4096"},
                    Hostile{"HugeCount",
                            [](nlohmann::json& j) {
                                // The expected words show the count being measured against the
                                // bytes in the view, not taken at its word.
                                j["accessors"][0]["count"] = 1000000000;
                                return Dump(j);
                            },
                            "run past the end of its buffer view"},
                    Hostile{"BufferViewOutOfRange",
                            [](nlohmann::json& j) {
                                j["accessors"][0]["bufferView"] = 99;
                                return Dump(j);
                            },
                            "buffer view 99"},
                    Hostile{"BufferViewPastItsBuffer",
                            [](nlohmann::json& j) {
                                j["bufferViews"][0]["byteLength"] = 100000;
                                return Dump(j);
                            },
                            "lies outside its buffer"},
                    Hostile{"IndicesPastTheVertices",
                            [](nlohmann::json& j) {
                                // The first four accessors shrink together so that their counts
                                // still agree. Three vertices allow indices 0 to 2, and the
                                // untouched index list goes on to name 3.
                                for (int a = 0; a < 4; ++a) j["accessors"][a]["count"] = 3;
                                return Dump(j);
                            },
                            "name vertex 3 of 3"},
                    Hostile{"JointsPastTheSkin",
                            [](nlohmann::json& j) {
                                j["skins"][0]["joints"] = {1};
                                // The braces build the JSON array [1], a skin with node 1 as its
                                // one joint. Only joint index 0 is then valid, while the vertices
                                // still refer to index 1.
                                return Dump(j);
                            },
                            "names joint 1 of a skin of 1"},
                    Hostile{"NodesInALoop",
                            [](nlohmann::json& j) {
                                // Node 2 is already a child of node 1, so naming 1 as its child
                                // closes the ring 1, 2, 1. Following parents upward would never
                                // end.
                                j["nodes"][2]["children"] = {1};
                                return Dump(j);
                            },
                            "form a loop"},
                    Hostile{"AccessorMissing",
                            [](nlohmann::json& j) {
                                j["skins"][0]["inverseBindMatrices"] = 50;
                                return Dump(j);
                            },
                            "accessor 50"},
                    Hostile{"UnnamedJoint",
                            [](nlohmann::json& j) {
                                // Node 2 is one of the skin's joints, and a joint is known to the
                                // engine by its name.
                                j["nodes"][2].erase("name");
                                return Dump(j);
                            },
                            "has no name to bind it by"},
                    Hostile{"BufferOutsideTheFile",
                            [](nlohmann::json& j) {
                                j["buffers"][0]["uri"] = "../../secret.bin";
                                return Dump(j);
                            },
                            "outside the file"}),
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

TEST(GltfAssets, PathsAndFilesAreCheckedLikeAnyContent) {
    test::ContentDir dir;
    dir.Write("project.json", R"({"scenes": ["Main"]})");
    dir.Write("scenes/Main.json", R"({"roots": []})");
    dir.Write("assets/Meshes/Strip.glb", Slurp(kFixtures / "strip.glb"));
    dir.Write("assets/Meshes/Broken.glb", "glTF nonsense");
    auto bin = nlohmann::json::parse(Slurp(kFixtures / "tile.gltf"));
    // The rest of the tile stays valid, so the buffer's path is the one thing to object to.
    bin["buffers"][0]["uri"] = "../../outside.bin";
    dir.Write("assets/Meshes/Escape.gltf", bin.dump());
    // The target really exists, which means the refusal reported below cannot be put down to a
    // missing file.
    dir.Write("outside.bin", std::string(204, '\0'));
    World world(dir.Config());
    std::string error;
    EXPECT_FALSE(LoadMesh(world.assets(), "Meshes/Strip.glb#Nope", &error));
    // The whole message is compared, since the file itself is good and the name asked for is the
    // only fault.
    EXPECT_EQ(error, "Meshes/Strip.glb has no mesh or node named \"Nope\"");
    EXPECT_FALSE(LoadMesh(world.assets(), "../Strip.glb#Strip", &error));
    EXPECT_NE(error.find("leaves the content folder"), std::string::npos) << error;
    // Without a # there is no telling which clip is meant, and the error answers with the form to
    // use.
    EXPECT_FALSE(LoadFileClip(world.assets(), "Meshes/Strip.glb", &error));
    EXPECT_NE(error.find("File.glb#Name"), std::string::npos) << error;
    // A file past the size cap is refused before it is read.
    dir.Write("assets/Meshes/Huge.glb", "");
    // Growing an empty file reaches one byte over the cap, the smallest size to be refused,
    // without building that much data in memory.
    std::filesystem::resize_file(std::filesystem::path(dir.Root()) / "assets/Meshes/Huge.glb",
                                 kMaxContentFileBytes + 1);
    // The checker reads every mesh file whether or not content names it.
    std::vector<std::string> problems;
    for (const auto& e : world.assets().CheckAll()) problems.push_back(e.ToString());
    // Both pieces must occur in the same message; searching the joined text could pair one file's
    // name with another file's fault.
    auto reported = [&](const char* file, const char* what) {
        for (const auto& p : problems)
            if (p.find(file) != std::string::npos && p.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("Meshes/Broken.glb", "glTF")) << testing::PrintToString(problems);
    EXPECT_TRUE(reported("Meshes/Escape.gltf", "outside the file's folder"))
        << testing::PrintToString(problems);
    EXPECT_TRUE(reported("Meshes/Huge.glb", "too large")) << testing::PrintToString(problems);
    // An empty text is found in every string, so this asks that no message mention Strip.glb at
    // all, even though a wrong name was looked up in it earlier.
    EXPECT_FALSE(reported("Meshes/Strip.glb", "")) << testing::PrintToString(problems);
}

}  // namespace
