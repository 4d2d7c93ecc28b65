/*
 * Turns the bytes of a glTF or GLB file into a GltfFile of nodes, meshes and clips, or into null
 * and a message. ReadGltf checks size and JSON nesting, lets tinygltf parse through callbacks that
 * route outside files to the caller's reader, then hands the parsed model to Reader. Reader goes
 * through nodes, textures, meshes and clips in that order, since each later step uses what the
 * earlier ones filled in. Positions, rotations and matrices are mirrored on the way, so triangle
 * winding is turned round to match. Anything refused in the model leaves Reader as a GltfError,
 * which ReadGltf turns into the message.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "engine/content/SafeRead.h"
#include "engine/mesh/GltfAccessor.h"
#include "engine/mesh/GltfClips.h"
#include "engine/mesh/GltfFile.h"
#include "engine/mesh/GltfImage.h"
#include "engine/mesh/TinyGltf.h"

namespace engine {

namespace {

using namespace gltf_read;

// ---- the reader -------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(const tinygltf::Model& model) : m_(model) {}

    // ReadNodes must come first, because the loop below writes into file->nodes, and ReadTextures
    // before any mesh, because materials look up textures_. A mesh is read once for each node that
    // holds it, since its joints come from that node's skin. If nodes 0 and 2 hold mesh 0 and no
    // node holds mesh 1, meshes becomes mesh 0, mesh 0, mesh 1, and node 2 gets index 1.
    std::shared_ptr<GltfFile> Read() {
        auto file = std::make_shared<GltfFile>();
        ReadNodes(*file);
        ReadTextures();
        std::vector<bool> held(m_.meshes.size(), false);
        for (std::size_t n = 0; n < m_.nodes.size(); ++n) {
            const tinygltf::Node& node = m_.nodes[n];
            if (node.mesh < 0) continue;
            if (static_cast<std::size_t>(node.mesh) >= m_.meshes.size())
                Fail(NodeName(n) + " holds mesh " + std::to_string(node.mesh) +
                     ", which the file does not have");
            held[static_cast<std::size_t>(node.mesh)] = true;
            // The index is taken before the push, so it is the place the new mesh is about to
            // fill. It counts in file->meshes, not in the model's own mesh list.
            file->nodes[n].mesh = static_cast<int>(file->meshes.size());
            file->meshes.push_back(ReadMesh(node.mesh, node.skin, NodeName(n)));
        }
        // Meshes no node holds are kept after the others, without a skin. No node index leads to
        // them, but FindMesh still finds them by name.
        for (std::size_t i = 0; i < m_.meshes.size(); ++i)
            if (!held[i]) file->meshes.push_back(ReadMesh(static_cast<int>(i), -1, ""));
        for (std::size_t i = 0; i < m_.animations.size(); ++i)
            file->clips.push_back(gltf_read::ReadGltfClip(m_, file->nodes, i, keys_));
        return file;
    }

private:
    // Never empty, even for an unnamed node. ReadPrimitive relies on that: it takes an empty name
    // to mean that no skin applies.
    std::string NodeName(std::size_t n) const {
        const std::string& name = m_.nodes[n].name;
        return "node " + std::to_string(n) + (name.empty() ? "" : " \"" + name + "\"");
    }

    // Fills file.nodes one for one with the model's nodes, so node indices in the model stay valid
    // in the result. Parent links are written while visiting the parent, so they may land on a
    // node whose own name and transform are not read yet.
    void ReadNodes(GltfFile& file) {
        if (m_.nodes.size() > GltfLimits::kMaxNodes)
            Fail("has " + std::to_string(m_.nodes.size()) + " nodes, at most " +
                 std::to_string(GltfLimits::kMaxNodes));
        file.nodes.resize(m_.nodes.size());
        for (std::size_t n = 0; n < m_.nodes.size(); ++n) {
            const tinygltf::Node& node = m_.nodes[n];
            GltfNode& out = file.nodes[n];
            out.name = node.name;
            for (int child : node.children) {
                if (child < 0 || static_cast<std::size_t>(child) >= m_.nodes.size())
                    Fail(NodeName(n) + " has child " + std::to_string(child) +
                         ", which the file does not have");
                GltfNode& c = file.nodes[static_cast<std::size_t>(child)];
                // A child listed twice by the same node is refused here too, as its parent is
                // already set the second time.
                if (c.parent >= 0 || static_cast<std::size_t>(child) == n)
                    Fail("node " + std::to_string(child) + " has more than one parent (or is its own)");
                c.parent = static_cast<int>(n);
            }
            // A full matrix wins over separate translation, rotation and scale. Its 16 numbers run
            // column by column, so number 13 goes to mat[3][1], the y of the translation.
            if (node.matrix.size() == 16) {
                Mat4 mat;
                for (int i = 0; i < 16; ++i)
                    mat[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
                Decompose(Mirror(mat), out, NodeName(n));
            } else {
                if (node.translation.size() == 3)
                    out.position =
                        Mirror(Vec3(node.translation[0], node.translation[1], node.translation[2]));
                // The file stores x, y, z, w, while the Quat constructor takes w first, hence
                // index 3 in front.
                if (node.rotation.size() == 4)
                    out.rotation = Mirror(
                        Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                             static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
                // Scale is not mirrored: a factor along an axis is the same whichever way the axis
                // points.
                if (node.scale.size() == 3) out.scale = Vec3(node.scale[0], node.scale[1], node.scale[2]);
            }
            // Tested before the rotation is normalized, and for both branches above, so an
            // infinite matrix column that passed Decompose is still stopped here.
            for (float v : {out.position.x, out.position.y, out.position.z, out.rotation.x, out.rotation.y,
                            out.rotation.z, out.rotation.w, out.scale.x, out.scale.y, out.scale.z})
                if (!Finite(v)) Fail(NodeName(n) + " has a transform that is not finite");
            // A rotation of almost no length gives no usable direction to normalize, so it becomes
            // the identity.
            if (glm::length(out.rotation) < 1e-6f) out.rotation = Quat(1, 0, 0, 0);
            out.rotation = glm::normalize(out.rotation);
        }
        // Parents are unique, so following them from any node either ends or loops; a loop or
        // a chain past the depth cap is refused.
        for (std::size_t n = 0; n < file.nodes.size(); ++n) {
            int depth = 0;
            // Exactly kMaxNodeDepth ancestors are still accepted. A loop never reaches a parent of
            // -1, so the count is also what ends the walk in that case.
            for (int p = file.nodes[n].parent; p >= 0; p = file.nodes[static_cast<std::size_t>(p)].parent)
                if (++depth > GltfLimits::kMaxNodeDepth)
                    Fail(NodeName(n) + " is nested deeper than " + std::to_string(GltfLimits::kMaxNodeDepth) +
                         " nodes (or its parents form a loop)");
        }
    }

    // Splits a matrix into position (column 3), scale (the lengths of columns 0 to 2) and rotation
    // (those columns made unit length). With columns (2,0,0), (0,3,0), (0,0,-1) the lengths are 2,
    // 3 and 1, and the axes are left-handed. Scale x then becomes -2 and the first axis (-1,0,0),
    // which leaves a half turn about y as the rotation.
    static void Decompose(const Mat4& m, GltfNode& out, const std::string& what) {
        out.position = Vec3(m[3]);
        Vec3 axes[3] = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
        for (int i = 0; i < 3; ++i) {
            out.scale[i] = glm::length(axes[i]);
            // Written as a negated comparison so that NaN fails as well as zero. It must come
            // before the division below.
            if (!(out.scale[i] > 1e-12f)) Fail(what + " has a matrix that flattens it");
            axes[i] /= out.scale[i];
        }
        // A mirroring matrix keeps its handedness in the scale.
        if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) {
            // A quaternion cannot hold a reflection, so one axis is flipped to make the three
            // right-handed. Negating the scale on the same axis keeps their product unchanged.
            out.scale.x = -out.scale.x;
            axes[0] = -axes[0];
        }
        out.rotation = glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2]));
    }

    // Fills textures_ one for one with the model's textures, because materials name them by index.
    // A texture without an image leaves a null entry, and a material naming it ends up with no
    // texture.
    void ReadTextures() {
        textures_.resize(m_.textures.size());
        for (std::size_t t = 0; t < m_.textures.size(); ++t) {
            const int source = m_.textures[t].source;
            if (source < 0) continue;
            if (static_cast<std::size_t>(source) >= m_.images.size())
                Fail("texture " + std::to_string(t) + " names image " + std::to_string(source) +
                     ", which the file does not have");
            auto image = Image(static_cast<std::size_t>(source));
            const int sampler = m_.textures[t].sampler;
            // A missing or out-of-range sampler is no error; the texture just keeps the default
            // filter and wrap.
            if (sampler >= 0 && static_cast<std::size_t>(sampler) < m_.samplers.size()) {
                const tinygltf::Sampler& s = m_.samplers[static_cast<std::size_t>(sampler)];
                const bool nearest = s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST;
                // There is a single clamp flag for both directions, so clamping on either one sets
                // it.
                const bool clamp = s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ||
                                   s.wrapT == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
                if (nearest || clamp) {
                    // Image hands out one shared object per image, so the sampler settings go on a
                    // copy. Setting them in place would change every other texture using that
                    // image.
                    auto sampled = std::make_shared<MeshTexture>(*image);
                    sampled->nearest = nearest;
                    sampled->clamp = clamp;
                    image = sampled;
                }
            }
            textures_[t] = image;
        }
    }

    // Reads each image once and keeps it in images_, so textures naming the same image share its
    // pixels. The caller has already checked the index.
    std::shared_ptr<const MeshTexture> Image(std::size_t index) {
        if (auto it = images_.find(index); it != images_.end()) return it->second;
        const tinygltf::Image& image = m_.images[index];
        const std::string what = "image " + std::to_string(index);
        auto texture = std::make_shared<MeshTexture>();
        texture->name = image.name;
        std::string error;
        if (image.bufferView >= 0) {
            // Images inside a buffer are decoded here, from a checked range.
            const auto view = static_cast<std::size_t>(image.bufferView);
            if (view >= m_.bufferViews.size()) Fail(what + " names a buffer view the file does not have");
            const tinygltf::BufferView& v = m_.bufferViews[view];
            if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m_.buffers.size())
                Fail(what + ": its buffer view names a buffer the file does not have");
            const auto& data = m_.buffers[static_cast<std::size_t>(v.buffer)].data;
            // The length is compared with what remains after the offset, as adding the two could
            // wrap round. For a 100-byte buffer, offset 90 with length 20 passes the first test
            // and fails the second, since only 10 bytes remain.
            if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
                Fail(what + ": its buffer view lies outside its buffer");
            if (!DecodeImage(
                    std::string_view(reinterpret_cast<const char*>(data.data()) + v.byteOffset, v.byteLength),
                    *texture, &error))
                Fail(what + ": " + error);
        } else {
            // Images outside buffer views were decoded by LoadImage, which marks them as 4
            // components of 8 bits. Empty pixels or another layout mean that step gave nothing
            // usable as rgba.
            if (image.image.empty() || image.component != 4 || image.bits != 8)
                Fail(what + " could not be read");
            texture->width = image.width;
            texture->height = image.height;
            texture->rgba = image.image;
        }
        images_[index] = texture;
        return texture;
    }

    // Depends on textures_ being filled. A base colour without exactly four numbers leaves the
    // default in place.
    MeshMaterial ReadMaterial(std::size_t index) {
        const tinygltf::Material& mat = m_.materials[index];
        MeshMaterial out;
        out.name = mat.name;
        const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
            out.baseColor = Color(static_cast<float>(f[0]), static_cast<float>(f[1]),
                                  static_cast<float>(f[2]), static_cast<float>(f[3]));
        for (float c : {out.baseColor.r, out.baseColor.g, out.baseColor.b, out.baseColor.a})
            if (!Finite(c)) Fail("material " + std::to_string(index) + " has a colour that is not finite");
        // Other alpha modes, MASK included, count as not blended.
        out.blended = mat.alphaMode == "BLEND";
        const int t = mat.pbrMetallicRoughness.baseColorTexture.index;
        if (t >= 0) {
            if (static_cast<std::size_t>(t) >= textures_.size())
                Fail("material " + std::to_string(index) + " names texture " + std::to_string(t) +
                     ", which the file does not have");
            out.baseColorTexture = textures_[static_cast<std::size_t>(t)];
        }
        return out;
    }

    struct Skin {
        // Both lists run in the order of the skin's joints, and the joint numbers in the vertices
        // index into them. Reordering one without the other would bind vertices to the wrong
        // bones.
        std::vector<std::string> names;
        std::vector<Mat4> inverseBinds;
    };

    // Expects an index of zero or more; ReadMesh calls it only then.
    Skin ReadSkin(int index) {
        if (static_cast<std::size_t>(index) >= m_.skins.size())
            Fail("names skin " + std::to_string(index) + ", which the file does not have");
        const tinygltf::Skin& skin = m_.skins[static_cast<std::size_t>(index)];
        const std::string what = "skin " + std::to_string(index);
        if (skin.joints.empty()) Fail(what + " has no joints");
        if (skin.joints.size() > GltfLimits::kMaxJoints)
            Fail(what + " has " + std::to_string(skin.joints.size()) + " joints, at most " +
                 std::to_string(GltfLimits::kMaxJoints));
        Skin out;
        for (int j : skin.joints) {
            if (j < 0 || static_cast<std::size_t>(j) >= m_.nodes.size())
                Fail(what + " names joint node " + std::to_string(j) + ", which the file does not have");
            const std::string& name = m_.nodes[static_cast<std::size_t>(j)].name;
            // The mesh keeps joint names rather than node indices, so an unnamed joint could not
            // be found again.
            if (name.empty()) Fail(what + ": joint node " + std::to_string(j) + " has no name to bind it by");
            out.names.push_back(name);
        }
        // Identity matrices stand when the skin gives none, as glTF defines.
        out.inverseBinds.assign(skin.joints.size(), Mat4(1));
        if (skin.inverseBindMatrices >= 0) {
            const std::string ibm = what + "'s inverse bind matrices";
            AccessorView v(m_, skin.inverseBindMatrices, ibm);
            Expect(v, ibm, {16}, {TINYGLTF_COMPONENT_TYPE_FLOAT});
            // More matrices than joints are accepted and the extra ones ignored; fewer would make
            // the copy below read past the end.
            if (v.Count() < skin.joints.size()) Fail(ibm + " are fewer than its joints");
            auto mats = ReadAll<Mat4>(v, ibm, [](const float* f) {
                Mat4 m;
                for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = f[i];
                return m;
            });
            for (std::size_t i = 0; i < skin.joints.size(); ++i) out.inverseBinds[i] = Mirror(mats[i]);
        }
        return out;
    }

    // Builds one mesh, with joints only if skinIndex is zero or more. The skin is read before the
    // primitives because their joint numbers are checked against its size. A mesh whose primitives
    // are all points or lines comes back with none, and a radius of 0.
    std::shared_ptr<const Mesh> ReadMesh(int index, int skinIndex, const std::string& nodeName) {
        const tinygltf::Mesh& src = m_.meshes[static_cast<std::size_t>(index)];
        auto mesh = std::make_shared<Mesh>();
        mesh->name = src.name;
        const std::string what =
            "mesh " + std::to_string(index) + (src.name.empty() ? "" : " \"" + src.name + "\"");
        if (skinIndex >= 0) {
            Skin skin = ReadSkin(skinIndex);
            mesh->jointNames = std::move(skin.names);
            mesh->inverseBindMatrices = std::move(skin.inverseBinds);
        }
        // Maps the file's material numbers to slots in this mesh's own list. Primitives using
        // materials 7, 2 and 7 get slots 0, 1 and 0, and the list holds just the two.
        std::map<int, int> materialSlots;
        for (std::size_t p = 0; p < src.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = src.primitives[p];
            const std::string pwhat = what + " primitive " + std::to_string(p);
            // Points and lines have no surface to shade; they are left out.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
                prim.mode != TINYGLTF_MODE_TRIANGLE_FAN && prim.mode != -1)
                continue;
            MeshPrimitive out = ReadPrimitive(prim, pwhat, mesh->jointNames.size(),
                                              skinIndex >= 0 ? nodeName : std::string());
            if (prim.material >= 0) {
                if (static_cast<std::size_t>(prim.material) >= m_.materials.size())
                    Fail(pwhat + " names material " + std::to_string(prim.material) +
                         ", which the file does not have");
                // When the number is already present, emplace changes nothing and returns the old
                // slot. The material is therefore read only when fresh, and it lands at the size
                // taken here.
                auto [slot, fresh] =
                    materialSlots.emplace(prim.material, static_cast<int>(mesh->materials.size()));
                if (fresh) mesh->materials.push_back(ReadMaterial(static_cast<std::size_t>(prim.material)));
                out.material = slot->second;
            }
            mesh->primitives.push_back(std::move(out));
        }
        // The radius is measured from the mesh's origin, not from its middle, over the unskinned
        // positions. Vertices that no triangle uses count as well.
        float radius = 0;
        for (const auto& prim : mesh->primitives)
            for (const Vec3& v : prim.positions) radius = std::max(radius, glm::length(v));
        mesh->radius = radius;
        return mesh;
    }

    // Positions come first, since their count is what every other attribute must match. Indices
    // come before the normals are made up, since those are summed from the triangles. An empty
    // skinnedBy means no skin, and any joints and weights in the file are then ignored.
    MeshPrimitive ReadPrimitive(const tinygltf::Primitive& prim, const std::string& what, std::size_t joints,
                                const std::string& skinnedBy) {
        MeshPrimitive out;
        auto attribute = [&](const char* name) -> int {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        const int position = attribute("POSITION");
        if (position < 0) Fail(what + " has no POSITION");
        {
            const std::string a = what + " POSITION";
            AccessorView v(m_, position, a);
            Expect(v, a, {3}, {TINYGLTF_COMPONENT_TYPE_FLOAT});
            // The total runs over the whole file, and a mesh held by several nodes counts each
            // time it is read. It is checked before the positions are copied out.
            vertices_ += v.Count();
            if (vertices_ > GltfLimits::kMaxVertices)
                Fail("has more than " + std::to_string(GltfLimits::kMaxVertices) + " vertices");
            out.positions =
                ReadAll<Vec3>(v, a, [](const float* f) { return Mirror(Vec3(f[0], f[1], f[2])); });
        }
        const std::size_t count = out.positions.size();
        // One vertex number indexes all these arrays, so a shorter one would be read past its end.
        auto sameCount = [&](const AccessorView& v, const std::string& a) {
            if (v.Count() != count)
                Fail(a + " has " + std::to_string(v.Count()) + " elements for " + std::to_string(count) +
                     " positions");
        };
        if (const int n = attribute("NORMAL"); n >= 0) {
            const std::string a = what + " NORMAL";
            AccessorView v(m_, n, a);
            Expect(v, a, {3}, {TINYGLTF_COMPONENT_TYPE_FLOAT});
            sameCount(v, a);
            out.normals = ReadAll<Vec3>(v, a, [](const float* f) { return Mirror(Vec3(f[0], f[1], f[2])); });
        }
        if (const int c = attribute("COLOR_0"); c >= 0) {
            const std::string a = what + " COLOR_0";
            AccessorView v(m_, c, a);
            Expect(v, a, {3, 4},
                   {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
            sameCount(v, a);
            const bool alpha = v.Components() == 4;
            // With three components there is no f[3] to read, so alpha is set to 1.
            out.colors = ReadAll<Color>(
                v, a, [alpha](const float* f) { return Color(f[0], f[1], f[2], alpha ? f[3] : 1); });
        }
        if (const int t = attribute("TEXCOORD_0"); t >= 0) {
            const std::string a = what + " TEXCOORD_0";
            AccessorView v(m_, t, a);
            Expect(v, a, {2},
                   {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
            sameCount(v, a);
            out.uvs = ReadAll<Vec2>(v, a, [](const float* f) { return Vec2(f[0], f[1]); });
        }
        const int jointsAttr = attribute("JOINTS_0"), weightsAttr = attribute("WEIGHTS_0");
        if (!skinnedBy.empty()) {
            if (jointsAttr < 0 || weightsAttr < 0)
                Fail(what + " has no JOINTS_0 and WEIGHTS_0, but " + skinnedBy + " skins it");
            ReadSkinWeights(out, jointsAttr, weightsAttr, what, joints);
        }
        ReadIndices(out, prim, what);
        if (out.normals.empty()) out.normals = SmoothNormals(out);
        return out;
    }

    // Fills joints and weights side by side, four per vertex, and leaves each vertex's weights
    // summing to 1. Weights 0.5, 0.25, 0, 0 sum to 0.75 and become about 0.667, 0.333, 0, 0.
    void ReadSkinWeights(MeshPrimitive& out, int jointsAttr, int weightsAttr, const std::string& what,
                         std::size_t joints) {
        const std::size_t count = out.positions.size();
        const std::string ja = what + " JOINTS_0", wa = what + " WEIGHTS_0";
        AccessorView jv(m_, jointsAttr, ja);
        Expect(jv, ja, {4}, {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
        AccessorView wv(m_, weightsAttr, wa);
        Expect(wv, wa, {4},
               {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
        if (jv.Count() != count || wv.Count() != count)
            Fail(ja + " and WEIGHTS_0 must have one element per position");
        out.joints.resize(count);
        out.weights.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            float sum = 0;
            for (int c = 0; c < 4; ++c) {
                const std::uint32_t j = jv.Unsigned(i, c);
                const float w = wv.Float(i, c);
                if (!Finite(w) || w < 0) Fail(wa + " holds a weight that is negative or not finite");
                // A joint with no weight may hold any number; it is never used.
                if (w > 0 && j >= joints)
                    Fail(ja + " names joint " + std::to_string(j) + " of a skin of " +
                         std::to_string(joints));
                // Unused slots get joint 0, so every stored number is a valid joint of the skin.
                // The accepted types have at most 16 bits, so the cast loses nothing.
                out.joints[i][static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(w > 0 ? j : 0);
                out.weights[i][c] = w;
                sum += w;
            }
            // Exporters round weights; they are made to sum to 1 so a vertex keeps its size.
            out.weights[i] = sum > 0 ? out.weights[i] / sum : Vec4(1, 0, 0, 0);
        }
    }

    // Gathers the vertex numbers into a plain list first, then cuts that into triangles by mode,
    // so indexed and unindexed primitives share the same code. Whatever the mode, out.indices ends
    // up as a plain triangle list.
    void ReadIndices(MeshPrimitive& out, const tinygltf::Primitive& prim, const std::string& what) {
        const std::size_t count = out.positions.size();
        std::vector<std::uint32_t> list;
        if (prim.indices >= 0) {
            const std::string a = what + " indices";
            AccessorView v(m_, prim.indices, a);
            Expect(v, a, {1},
                   {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
            indices_ += v.Count();
            if (indices_ > GltfLimits::kMaxIndices)
                Fail("has more than " + std::to_string(GltfLimits::kMaxIndices) + " indices");
            list.reserve(v.Count());
            for (std::size_t i = 0; i < v.Count(); ++i) {
                const std::uint32_t index = v.Unsigned(i, 0);
                // SmoothNormals later uses these numbers on the positions without a check of its
                // own, so none may pass the end.
                if (index >= count)
                    Fail(a + " name vertex " + std::to_string(index) + " of " + std::to_string(count));
                list.push_back(index);
            }
        } else {
            // Without indices the vertices are used in their stored order: 0, 1, 2 and so on.
            list.resize(count);
            for (std::size_t i = 0; i < count; ++i) list[i] = static_cast<std::uint32_t>(i);
        }
        // Triangle lists, each wound the other way round for the mirrored axes.
        auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            // The last two corners are swapped here, in one place, so the callers below pass
            // corners in the file's winding.
            out.indices.insert(out.indices.end(), {a, c, b});
        };
        if (prim.mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
            // Every second triangle of a strip runs the other way, so its first two corners are
            // exchanged. The strip 0, 1, 2, 3 passes on (0,1,2) and (2,1,3), stored as 0,2,1 and
            // 2,3,1. Fewer than three entries give no triangle.
            for (std::size_t i = 2; i < list.size(); ++i)
                if (i % 2)
                    triangle(list[i - 1], list[i - 2], list[i]);
                else
                    triangle(list[i - 2], list[i - 1], list[i]);
        } else if (prim.mode == TINYGLTF_MODE_TRIANGLE_FAN) {
            // Every triangle shares the first vertex: 0, 1, 2, 3 passes on (0,1,2) and (0,2,3).
            for (std::size_t i = 2; i < list.size(); ++i) triangle(list[0], list[i - 1], list[i]);
        } else {
            // An unset mode of -1 is handled here as well, as plain triangles. Entries left over
            // after the last full three are dropped, so 8 entries give 2 triangles.
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) triangle(list[i], list[i + 1], list[i + 2]);
        }
    }

    // Normals a file leaves out: each vertex takes the area-weighted sum of its triangles'.
    static std::vector<Vec3> SmoothNormals(const MeshPrimitive& p) {
        std::vector<Vec3> normals(p.positions.size(), Vec3(0));
        for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
            const Vec3& a = p.positions[p.indices[i]];
            const Vec3& b = p.positions[p.indices[i + 1]];
            const Vec3& c = p.positions[p.indices[i + 2]];
            // The cross product's length is twice the triangle's area. Adding it unnormalized is
            // what gives large triangles more say.
            const Vec3 n = glm::cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) normals[p.indices[i + k]] += n;
        }
        // A vertex in no triangle, or one whose triangles cancel out, has no direction to
        // normalize and is given straight up.
        for (Vec3& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
        return normals;
    }

    // Held by reference, so the model must outlive the Reader.
    const tinygltf::Model& m_;
    // Indexed by texture number and possibly holding nulls, while images_ is keyed by image number
    // and holds only images that were read.
    std::vector<std::shared_ptr<const MeshTexture>> textures_;
    std::map<std::size_t, std::shared_ptr<const MeshTexture>> images_;
    // Running totals that are not reset between meshes or clips, so the limits apply to the whole
    // file and not to each part.
    std::size_t vertices_ = 0, indices_ = 0, keys_ = 0;
};

// ---- the library's callbacks ------------------------------------------------------------

struct Files {
    // Points at the caller's function, which may be empty; then nothing outside the file is read.
    const GltfExternalReader* external;
    // The first failure of an outside read, kept apart from the library's own text because
    // ReadGltf prefers it.
    std::string error;
};

// Says yes to everything, so that the library goes on to ReadWholeFile, where the read is decided
// and a refusal gets its message.
bool FileExists(const std::string&, void*) {
    return true;
}
std::string ExpandFilePath(const std::string& path, void*) {
    return path;
}

// Passes the uri to the caller's reader and copies the bytes into the library's vector. Both a
// refusal and a failed read end in the same branch, which records the error and returns false.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& uri, void* user) {
    auto& files = *static_cast<Files*>(user);
    std::string error;
    std::optional<std::string> bytes;
    if (*files.external)
        bytes = (*files.external)(uri, &error);
    else
        error = "\"" + uri + "\" is outside the file, and nothing may be read from outside it here";
    if (!bytes) {
        // Later failures do not replace the first one, though each is still added to the library's
        // own text.
        if (files.error.empty()) files.error = error;
        if (err) *err += error;
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// Fills the writing slot of the callback set; it reports an error and writes nothing.
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not supported";
    return false;
}

// Images from files or data uris come here already read; those in buffer views are decoded by
// the reader, which checks their range first.
bool LoadImage(tinygltf::Image* image, int, std::string* err, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
    // Returning true without pixels keeps the library going. Reader::Image sees the buffer view
    // and does the decoding.
    if (image->bufferView >= 0) return true;
    MeshTexture texture;
    std::string error;
    // The sign is tested before the cast, as a negative size would turn into a huge length.
    if (size < 0 ||
        !DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)),
                     texture, &error)) {
        if (err) *err += error;
        return false;
    }
    image->width = texture.width;
    image->height = texture.height;
    // Reader::Image accepts only this layout, so these values must agree with the rgba moved in
    // below.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(texture.rgba);
    return true;
}

std::string FirstLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // Only the end of the text is trimmed, and a message of nothing but newlines and spaces
    // becomes empty.
    return text;
}

// The JSON part of the file, for the nesting check the library does not make.
std::string_view JsonPart(std::string_view bytes, bool binary) {
    if (!binary) return bytes;
    // A binary file has a 12-byte header, then the first chunk's length at byte 12, its type at 16
    // and its data from 20. A shorter one has no JSON to scan.
    if (bytes.size() < 20) return {};
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    // The stated length is cut to what is there: 500 in a file of 120 bytes gives the 100 that
    // follow byte 20.
    return bytes.substr(20, std::min<std::size_t>(length, bytes.size() - 20));
}

}  // namespace

// Returns null on failure and, if error is not null, sets it to the label followed by the reason.
// The size and nesting checks run before the library sees any bytes.
std::shared_ptr<GltfFile> ReadGltf(std::string_view bytes, const std::string& label,
                                   const GltfExternalReader& external, std::string* error) {
    auto fail = [&](const std::string& message) -> std::shared_ptr<GltfFile> {
        if (error) *error = label + ": " + message;
        return nullptr;
    };
    if (bytes.size() > kMaxContentFileBytes) return fail("is too large");
    // The four letters at the start decide between binary and JSON, whatever the file is called.
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    std::string nesting;
    if (!CheckJsonNesting(JsonPart(bytes, binary), kMaxJsonDepth, &nesting)) return fail(nesting);

    tinygltf::TinyGLTF loader;
    // The loader keeps a pointer to this, so it has to live until loading is done.
    Files files{&external, {}};
    loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &files});
    loader.SetImageLoader(&LoadImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    // An exception from the library leaves ok false, so it is reported in the same way as an
    // ordinary failed load.
    try {
        const auto size = static_cast<unsigned>(bytes.size());
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, data, size, "")
                    : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, "");
    } catch (const std::exception& e) {
        err = e.what();
    }
    // An outside read's own error comes first, as it names the real cause, then the library's
    // text, and a general message only when both are empty.
    if (!ok)
        return fail(!files.error.empty() ? files.error
                    : err.empty()        ? "is not a glTF 2.0 file"
                                         : FirstLine(err));
    try {
        // The Reader lasts for this call only, so its totals start from zero for each file.
        return Reader(model).Read();
    } catch (const GltfError& e) {
        return fail(e.message);
    } catch (const std::bad_alloc&) {
        return fail("does not fit in memory");
    }
}

// Mesh names are tried before node names, and the first match wins. When several nodes hold one
// mesh, its name gives the copy of the lowest-numbered node; a node's name reaches that node's own
// copy unless a mesh has the same name.
std::shared_ptr<const Mesh> GltfFile::FindMesh(std::string_view name) const {
    for (const auto& m : meshes)
        if (m->name == name) return m;
    for (const auto& n : nodes)
        if (n.name == name && n.mesh >= 0) return meshes[static_cast<std::size_t>(n.mesh)];
    return nullptr;
}

// The first clip of that name wins, and null means there is none.
std::shared_ptr<const AnimationClip> GltfFile::FindClip(std::string_view name) const {
    for (const auto& c : clips)
        if (c->name == name) return c;
    return nullptr;
}

int Mesh::TriangleCount() const {
    std::size_t n = 0;
    // ReadIndices stores strips and fans as full triangles too, so three indices always make one.
    for (const auto& p : primitives) n += p.indices.size() / 3;
    return static_cast<int>(n);
}

}  // namespace engine
