// The kept form of a read .glb gives back exactly what reading the file gave, and a cut or
// padded form is refused rather than read as something else.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/mesh/GltfKeptForm.h"

using namespace engine;

namespace {

// Reads .glb files with ReadGltf, encodes the result with EncodeGltfForm, decodes it again and
// compares the two files field by field. ExpectSameFile walks nodes, meshes and clips and hands
// each pair of meshes to ExpectSameMesh. The second test takes one good encoded form, cuts, pads
// or overwrites it, and expects the decoder to answer null each time.
const std::filesystem::path kMeshes = std::filesystem::path(ZUVO_TEST_CONTENT) / "assets" / "Meshes";

// Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
// cannot be opened gives an empty string, which then shows up as a reader error.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed ASSERT leaves only this helper, so the caller goes on to the next mesh. The size checks
// come before the loops because b is indexed by a's count.
void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.name, b.name);
    ASSERT_EQ(a.primitives.size(), b.primitives.size());
    for (std::size_t i = 0; i < a.primitives.size(); ++i) {
        const MeshPrimitive &p = a.primitives[i], &q = b.primitives[i];
        // Floats are compared exactly, with no tolerance, because storing and restoring them
        // should not change a single bit of their value.
        EXPECT_EQ(p.positions, q.positions);
        EXPECT_EQ(p.normals, q.normals);
        EXPECT_EQ(p.colors, q.colors);
        EXPECT_EQ(p.uvs, q.uvs);
        EXPECT_EQ(p.joints, q.joints);
        EXPECT_EQ(p.weights, q.weights);
        EXPECT_EQ(p.indices, q.indices);
        EXPECT_EQ(p.material, q.material);
    }
    ASSERT_EQ(a.materials.size(), b.materials.size());
    for (std::size_t i = 0; i < a.materials.size(); ++i) {
        EXPECT_EQ(a.materials[i].name, b.materials[i].name);
        EXPECT_EQ(a.materials[i].baseColor, b.materials[i].baseColor);
        EXPECT_EQ(a.materials[i].blended, b.materials[i].blended);
        // Only the presence of a texture is compared; comparing the pointers would ask for the
        // same object, not for an equal one.
        EXPECT_EQ(a.materials[i].baseColorTexture == nullptr, b.materials[i].baseColorTexture == nullptr);
    }
    EXPECT_EQ(a.jointNames, b.jointNames);
    EXPECT_EQ(a.inverseBindMatrices, b.inverseBindMatrices);
    EXPECT_EQ(a.radius, b.radius);
}

void ExpectSameFile(const GltfFile& a, const GltfFile& b) {
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        EXPECT_EQ(a.nodes[i].name, b.nodes[i].name);
        EXPECT_EQ(a.nodes[i].parent, b.nodes[i].parent);
        EXPECT_EQ(a.nodes[i].position, b.nodes[i].position);
        EXPECT_EQ(a.nodes[i].rotation, b.nodes[i].rotation);
        EXPECT_EQ(a.nodes[i].scale, b.nodes[i].scale);
        EXPECT_EQ(a.nodes[i].mesh, b.nodes[i].mesh);
    }
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    for (std::size_t i = 0; i < a.meshes.size(); ++i) ExpectSameMesh(*a.meshes[i], *b.meshes[i]);
    ASSERT_EQ(a.clips.size(), b.clips.size());
    for (std::size_t i = 0; i < a.clips.size(); ++i) {
        const AnimationClip &c = *a.clips[i], &d = *b.clips[i];
        EXPECT_EQ(c.name, d.name);
        EXPECT_EQ(c.length, d.length);
        EXPECT_EQ(c.loop, d.loop);
        ASSERT_EQ(c.curves.size(), d.curves.size());
        for (std::size_t k = 0; k < c.curves.size(); ++k) {
            const AnimationCurve &u = c.curves[k], &v = d.curves[k];
            EXPECT_EQ(u.path, v.path);
            EXPECT_EQ(u.property, v.property);
            EXPECT_EQ(u.name, v.name);
            EXPECT_EQ(u.step, v.step);
            // Must stop on a mismatch, or the loop below would read past the shorter list of keys.
            ASSERT_EQ(u.keys.size(), v.keys.size());
            for (std::size_t j = 0; j < u.keys.size(); ++j) {
                EXPECT_EQ(u.keys[j].time, v.keys[j].time);
                EXPECT_EQ(u.keys[j].value, v.keys[j].value);
            }
            EXPECT_EQ(u.rotations, v.rotations);
        }
    }
}

TEST(GltfKeptForm, GivesBackEveryShippedCharacterFile) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kMeshes)) {
        if (entry.path().extension() != ".glb") continue;
        ++files;
        const std::string label = "assets/Meshes/" + entry.path().filename().string();
        SCOPED_TRACE(label);
        std::string error;
        auto read = ReadGltf(Slurp(entry.path()), label, nullptr, &error);
        ASSERT_NE(read, nullptr) << error;
        const auto form = EncodeGltfForm(*read);
        // The form is dereferenced on the next line, so an encoder that declines has to end the
        // test here.
        ASSERT_TRUE(form);
        const auto decoded = DecodeGltfForm(*form);
        ASSERT_NE(decoded, nullptr);
        ExpectSameFile(*read, *decoded);
    }
    // Without the count, a folder holding no .glb would let the test pass with nothing compared.
    EXPECT_GT(files, 0) << "the character files are found";
}

TEST(GltfKeptForm, RefusesACutOrPaddedForm) {
    std::string error;
    auto read = ReadGltf(Slurp(kMeshes / "Soldier.glb"), "Soldier.glb", nullptr, &error);
    ASSERT_NE(read, nullptr) << error;
    const std::string form = *EncodeGltfForm(*read);
    // The cuts run from nothing at all, through 7 bytes, one short of the eight-byte count
    // overwritten below, to a form lacking just its last byte.
    for (std::size_t length : {std::size_t{0}, std::size_t{7}, form.size() / 3, form.size() / 2, form.size() - 1})
        EXPECT_EQ(DecodeGltfForm(std::string_view(form).substr(0, length)), nullptr) << "cut to " << length;
    // The decoder has to use up the whole form: even a single zero byte left over is refused.
    EXPECT_EQ(DecodeGltfForm(form + '\0'), nullptr) << "a byte past the end";
    // A count far beyond what the rest could hold is refused before anything is allocated.
    std::string huge = form;
    // Eight 0xff bytes read as an unsigned count give 18446744073709551615. Eight bytes replace
    // eight, so the form's length stays right and only the count is wrong.
    huge.replace(0, 8, std::string(8, '\xff'));
    EXPECT_EQ(DecodeGltfForm(huge), nullptr);
}

}  // namespace
