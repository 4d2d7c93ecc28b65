/*
 * Draws a frame with OpenGL 3.3: meshes with an optional shadow map, particles, labels in the
 * world, then the 2D interface. Init builds the basic programs, vertex layouts and samplers;
 * further lit variants, textures and device meshes are made on first need and cached. BeginFrame
 * starts a frame, DrawScene draws one camera, interface calls queue vertices and Flush draws them.
 * Meshes are either batched in world space on the CPU or kept on the device and placed by the
 * shader. The passes share GL state such as the bound vertex array and active texture unit, so
 * their order matters.
 */
#include "engine/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "engine/loop/World.h"
#include "engine/window/GlShaders.h"
#include "engine/window/PngWriter.h"
#include "engine/window/PrimitiveMeshes.h"

namespace engine {

using namespace gl_shaders;

namespace {

// Gives -1 for a name the linked program does not use, and the glUniform calls ignore -1, so a
// variant may lack a uniform that is set for it.
GLint Loc(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}
// Writes to the program in use, so glUseProgram(program) has to come first.
void SetVec3(unsigned program, const char* name, const Vec3& v) {
    glUniform3f(Loc(program, name), v.x, v.y, v.z);
}

// Position, size and colour: 3 + 1 + 4, the layout Init declares and DrawParticles fills.
constexpr int kParticleFloats = 8;
// Shadow map biases: the look-up steps off the surface by this many texels along its normal,
// and casters' depth is pushed back by the slope and the constant of the polygon offset.
constexpr float kShadowNormalOffsetTexels = 1.5f;
constexpr float kShadowSlopeBias = 1.5f, kShadowConstantBias = 2.0f;
// Shadows fade out over the last part of the shadow distance rather than ending on a line.
constexpr float kShadowFadeFrom = 0.8f;
// Joints a skinned mesh may have and still be skinned on the device; the palette takes 16
// uniform components per joint.
constexpr int kDeviceJoints = 32;
// A file mesh's vertex as uploaded: its own space, colour, texture point, joints and weights.
struct DeviceVertex {
    // The attribute offsets come from offsetof, but the initialiser in DevicePrimitiveFor lists
    // values in this order, so a change here has to be made there too.
    float x, y, z;
    float nx, ny, nz;
    float r, g, b, a;
    float u, v;
    float joints[4];
    float weights[4];
};
// A frame that has not been drawn after this long is given up on rather than waited for.
constexpr GLuint64 kFenceTimeoutNs = 2'000'000'000;

// Lit shader variants unroll their light loop; counts round up to 0, 1, 2, 4 or 8 slots and
// the unused slots stay dark.
int PointLightSlots(int lights) {
    // Doubles from 1: three lights give 4 slots, five give 8, and none stays 0.
    int slots = 0;
    while (slots < lights) slots = slots ? slots * 2 : 1;
    return slots;
}

// MAX_JOINTS comes from the constant that also bounds OnDevice, so an item let onto the device has
// no more joints than the shader is told of.
std::string PlacementDefines(bool skinned) {
    return "#define MESH\n" +
           (skinned ? "#define SKINNED\n#define MAX_JOINTS " + std::to_string(kDeviceJoints) + "\n" : std::string());
}

int BlendCode(BlendMode m) {
    switch (m) {
        case BlendMode::Opaque:
            return 0;
        case BlendMode::Cutout:
            return 1;
        case BlendMode::Fade:
            return 2;
        case BlendMode::Transparent:
            return 3;
    }
    // Reached for a value outside the enum, which is then drawn as opaque.
    return 0;
}

}  // namespace

GlRenderer::GlRenderer() = default;

// Needs the context still current. GL ignores the name 0 in these delete calls, so most objects
// that were not made need no test.
GlRenderer::~GlRenderer() {
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    const unsigned buffers[] = {meshVbo_, meshIbo_, particleCornerVbo_, particleVbo_, labelVbo_, uiVbo_, shadowIbo_};
    glDeleteBuffers(7, buffers);
    const unsigned arrays[] = {meshVao_, particleVao_, labelVao_, uiVao_, shadowVao_};
    glDeleteVertexArrays(5, arrays);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (!pageTextures_.empty())
        glDeleteTextures(static_cast<GLsizei>(pageTextures_.size()), pageTextures_.data());
    glDeleteSamplers(1, &sampler_);
    // The two-by-two array lies in one block, so four names are read from its first element.
    glDeleteSamplers(4, &meshSamplers_[0][0]);
    for (const auto& [key, t] : meshTextures_) glDeleteTextures(1, &t.texture);
    for (const auto& [key, d] : devicePrimitives_) {
        const unsigned held[] = {d.vbo, d.ibo};
        glDeleteBuffers(2, held);
        glDeleteVertexArrays(1, &d.vao);
    }
    for (unsigned p : shadowMeshPrograms_) glDeleteProgram(p);
    for (const auto& [key, p] : litPrograms_) glDeleteProgram(p);
    for (unsigned p : {particleProgram_, labelProgram_, uiProgram_, shadowProgram_}) glDeleteProgram(p);
}

// Call it once after each swap. It waits for the fence set by the previous call and then sets one
// behind the frame just swapped, so unless a wait times out the CPU stays about one frame ahead of
// the device at most.
void GlRenderer::FrameSwapped() {
    if (frameFence_) {
        // The flush bit makes sure the fence itself reaches the device before the wait.
        glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
        glDeleteSync(static_cast<GLsync>(frameFence_));
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Waits for everything issued so far, which makes the fence needless. Clearing the pointer keeps
// the next FrameSwapped from waiting on a deleted one.
void GlRenderer::Finish() {
    if (frameFence_) {
        glDeleteSync(static_cast<GLsync>(frameFence_));
        frameFence_ = nullptr;
    }
    glFinish();
}

// False means the GL version or a program falls short. Missing fonts are not fatal: the result is
// still true, with a notice left in error, so a caller has to go by the return value and not by
// whether error is empty.
bool GlRenderer::Init(std::string* error) {
    // epoxy gives the version as major * 10 + minor: 3.3 is 33, and 21 is printed as 2.1.
    if (epoxy_gl_version() < 33) {
        if (error)
            *error = "OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version() / 10) +
                     "." + std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // The common variants are made now, so a missing one shows at start rather than mid-game.
    if (!LitProgram(0, false, error) || !LitProgram(1, false, error)) return false;
    particleProgram_ = Link(kParticleVertex, WithFog(kParticleFragment), error);
    labelProgram_ = Link(kLabelVertex, WithFog(kLabelFragment), error);
    uiProgram_ = Link(kUiVertex, kUiFragment, error);
    if (!particleProgram_ || !labelProgram_ || !uiProgram_) return false;
    // Without room for a palette beside the lighting, skins are worked out on the CPU.
    GLint components = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
    // 32 * 16 + 256 = 768 components are asked for. With fewer the limit becomes 0, and OnDevice
    // then sends skinned items to the CPU.
    maxDeviceJoints_ = components >= kDeviceJoints * 16 + 256 ? kDeviceJoints : 0;

    // Shape 0 gets no mesh. Detail 1 is the one AppendItem picks for shapes that are small on
    // screen.
    for (int shape = 1; shape < static_cast<int>(shapes_.size()); ++shape)
        for (int detail = 0; detail < 2; ++detail)
            shapes_[shape][detail] = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(shape), detail);
    glGenVertexArrays(1, &meshVao_);
    glBindVertexArray(meshVao_);
    glGenBuffers(1, &meshVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glGenBuffers(1, &meshIbo_);
    // The index buffer binding belongs to the vertex array, so binding meshVao_ later brings
    // meshIbo_ with it. The vertex buffer is remembered per attribute when glVertexAttribPointer
    // is called.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
    const GLsizei meshStride = sizeof(SceneVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, meshStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, meshStride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, meshStride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, meshStride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, er)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, meshStride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, u)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, meshStride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, receivesShadow)));
    // The shadow pass reads the same vertices through its own list of casters' triangles.
    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glGenBuffers(1, &shadowIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowIbo_);
    // The shadow pass writes depth alone, so the position is the one attribute it reads.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, meshStride, nullptr);

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    // A unit square about the centre, its corners in the order a triangle fan needs.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &particleCornerVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float), nullptr);
    // A divisor of 1 moves the attribute on once per particle instead of once per corner; location
    // 0 keeps the default of 0 and runs through the four corners for each particle.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &labelVao_);
    glBindVertexArray(labelVao_);
    glGenBuffers(1, &labelVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldTextVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WorldTextVertex),
                          reinterpret_cast<const void*>(offsetof(WorldTextVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(WorldTextVertex),
                          reinterpret_cast<const void*>(offsetof(WorldTextVertex, r)));

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    // Four floats from localX on: the offset from the shape's centre and then its half size, as
    // QueueVertex writes them.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, localX)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, radius)));
    glBindVertexArray(0);

    // For the atlas pages, which have a single level; the filters therefore use no mipmaps.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Mesh textures repeat and filter smoothly unless their file says otherwise.
    for (int nearest = 0; nearest < 2; ++nearest)
        for (int clamp = 0; clamp < 2; ++clamp) {
            // Indexed by a texture's nearest and clamp flags, as DrawMeshes does. The minifying
            // filters read mipmaps, which MeshTextureFor builds.
            unsigned& s = meshSamplers_[nearest][clamp];
            glGenSamplers(1, &s);
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        }

    std::string fontError;
    haveFonts_ = fonts_.Open(FontAtlas::DefaultFontFile(FontAtlas::Style::Regular),
                             FontAtlas::DefaultFontFile(FontAtlas::Style::Bold),
                             FontAtlas::DefaultFontFile(FontAtlas::Style::Mono), &fontError);
    if (!haveFonts_ && error) *error = "text is not drawn: " + fontError;
    return true;
}

// Links a variant when it is first asked for and keeps it. A failed link returns 0 and is not
// cached, so a later call tries again. Light counts that round up to the same slots share a
// program.
unsigned GlRenderer::LitProgram(int pointLights, bool cutout, std::string* error, bool textured, bool shadowed,
                                Placement placement) {
    const int slots = PointLightSlots(pointLights);
    // The three flags take the values 1, 2 and 4, the placement the 8s and 16s, and the slots
    // start at 32. Three lights with cutout and shadows give 4 * 32 + 1 + 4 = 133, plus 8 times
    // the placement. One more flag would need a larger factor for the slots, or keys would
    // collide.
    const int key = slots * 32 + (cutout ? 1 : 0) + (textured ? 2 : 0) + (shadowed ? 4 : 0) +
                    8 * static_cast<int>(placement);
    if (auto it = litPrograms_.find(key); it != litPrograms_.end()) return it->second;
    const std::string defines = "#define POINT_LIGHTS " + std::to_string(slots) + "\n" +
                                (cutout ? "#define CUTOUT\n" : "") + (textured ? "#define TEXTURED\n" : "") +
                                (shadowed ? "#define SHADOWS\n" : "") +
                                (placement == Placement::World ? std::string()
                                                               : PlacementDefines(placement == Placement::Skinned));
    // The placement code follows the defines so that they are in force in it. The fragment shader
    // gets the same defines without that code, which keeps both stages on one variant.
    const std::string placing = placement == Placement::World ? defines : defines + kMeshPlacement;
    const unsigned p =
        Link(WithDefines(kLitVertex, placing.c_str()), WithFog(kLitFragment, defines.c_str()), error);
    if (p) litPrograms_[key] = p;
    return p;
}

// File meshes -------------------------------------------------------------------------------

void GlRenderer::AppendPrimitive(const DrawItem& item, const SceneFrame& frame) {
    // Adds the primitive to the shared scene lists in world space. Positions and normals are first
    // placed into skinned_, a scratch list reused from item to item, and then joined with colour,
    // emission and texture point.
    const MeshPrimitive& p = *item.primitive;
    if (item.jointCount) {
        // A skinned item is placed by its joints alone; item.model is not applied on this path, so
        // the palette has to lead to world space already.
        const std::span<const Mat4> palette(frame.joints.data() + item.firstJoint, item.jointCount);
        SkinPrimitive(p, palette, skinned_);
    } else {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        skinned_.resize(p.positions.size());
        for (std::size_t i = 0; i < p.positions.size(); ++i)
            skinned_[i] = {Vec3(item.model * Vec4(p.positions[i], 1)), glm::normalize(normalMatrix * p.normals[i])};
    }
    const auto base = static_cast<std::uint32_t>(sceneVertices_.size());
    // Colours and texture points are optional: a list whose length differs from the positions is
    // ignored, and white or (0, 0) is used instead.
    const bool coloured = p.colors.size() == p.positions.size();
    const bool mapped = p.uvs.size() == p.positions.size();
    const Color& c = item.color;
    for (std::size_t i = 0; i < skinned_.size(); ++i) {
        const SkinnedVertex& v = skinned_[i];
        const Color vc = coloured ? p.colors[i] : Color::White();
        const Vec2 uv = mapped ? p.uvs[i] : Vec2(0);
        sceneVertices_.push_back({v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                  c.r * vc.r, c.g * vc.g, c.b * vc.b, c.a * vc.a, item.emission.r, item.emission.g,
                                  item.emission.b, uv.x, uv.y, item.receivesShadow ? 1.0f : 0.0f});
    }
    // The primitive counts its vertices from 0, the shared list does not: with 100 vertices
    // already there, index 2 becomes 102.
    for (std::uint32_t index : p.indices) sceneIndices_.push_back(base + index);
}

bool GlRenderer::OnDevice(const DrawItem& item) const {
    // The mesh file is needed as well as the primitive, because the cache watches the file's
    // lifetime. Visible items and casters out of view are sorted by this same test, so one item
    // takes the same path in both passes.
    return item.primitive && item.meshFile && deviceMeshes_ &&
           (item.jointCount == 0 || static_cast<int>(item.jointCount) <= maxDeviceJoints_);
}

const GlRenderer::DevicePrimitive& GlRenderer::DevicePrimitiveFor(const DrawItem& item) {
    // Returns the cached buffers or builds them. Building leaves vertex array 0 bound, so callers
    // bind the returned vao after this call. Use the reference before the next call, as a miss
    // there may erase entries.
    auto it = devicePrimitives_.find(item.primitive);
    // A primitive whose mesh is gone may share its address with a new one: it is made again.
    if (it != devicePrimitives_.end() && it->second.mesh.lock() == item.meshFile) return it->second;
    // Meshes come and go with levels; on a miss the buffers of those gone are let go too.
    for (auto gone = devicePrimitives_.begin(); gone != devicePrimitives_.end();) {
        if (!gone->second.mesh.expired() && gone != it) {
            ++gone;
            continue;
        }
        const unsigned held[] = {gone->second.vbo, gone->second.ibo};
        glDeleteBuffers(2, held);
        glDeleteVertexArrays(1, &gone->second.vao);
        gone = devicePrimitives_.erase(gone);
    }
    const MeshPrimitive& p = *item.primitive;
    const std::size_t n = p.positions.size();
    const bool coloured = p.colors.size() == n, mapped = p.uvs.size() == n;
    // A skinned primitive without weights follows its first joint.
    const bool weighted = p.weights.size() == n && p.joints.size() == n;
    std::vector<DeviceVertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Color c = coloured ? p.colors[i] : Color::White();
        const Vec2 uv = mapped ? p.uvs[i] : Vec2(0);
        DeviceVertex& v = vertices[i];
        v = {p.positions[i].x, p.positions[i].y, p.positions[i].z, p.normals[i].x, p.normals[i].y, p.normals[i].z,
             c.r, c.g, c.b, c.a, uv.x, uv.y, {0, 0, 0, 0}, {1, 0, 0, 0}};
        if (weighted)
            for (int k = 0; k < 4; ++k) {
                v.joints[k] = p.joints[i][k];
                v.weights[k] = p.weights[i][k];
            }
    }
    // The entry watches the mesh without keeping it alive, which lets the sweep above find the
    // meshes that are gone.
    DevicePrimitive d{item.meshFile, 0, 0, 0, static_cast<int>(p.indices.size())};
    glGenVertexArrays(1, &d.vao);
    glBindVertexArray(d.vao);
    glGenBuffers(1, &d.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DeviceVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &d.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
                 p.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(DeviceVertex);
    const auto attribute = [stride](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    // Locations 0, 1, 2 and 4 mean the same as in the batched layout. Its 3 and 5, emission and
    // shadow receiving, are left out here because DrawMeshes sets them per item as uniforms.
    attribute(0, 3, offsetof(DeviceVertex, x));
    attribute(1, 3, offsetof(DeviceVertex, nx));
    attribute(2, 4, offsetof(DeviceVertex, r));
    attribute(4, 2, offsetof(DeviceVertex, u));
    attribute(6, 4, offsetof(DeviceVertex, joints));
    attribute(7, 4, offsetof(DeviceVertex, weights));
    glBindVertexArray(0);
    return devicePrimitives_[item.primitive] = d;
}

void GlRenderer::SetPlacement(unsigned program, const DrawItem& item, const SceneFrame& frame) {
    // Sets either the joints or the model matrix, to match the Skinned and Model variants. The
    // program has to be in use, and jointCount within the MAX_JOINTS it was built with, which
    // OnDevice has checked.
    if (item.jointCount) {
        // An item's joint matrices lie side by side in frame.joints, so one call starting at
        // firstJoint sends them together.
        glUniformMatrix4fv(Loc(program, "uJoints"), static_cast<GLsizei>(item.jointCount), GL_FALSE,
                           &frame.joints[item.firstJoint][0][0]);
        return;
    }
    glUniformMatrix4fv(Loc(program, "uModel"), 1, GL_FALSE, &item.model[0][0]);
    // Normals bend with the inverse transpose, so stretched meshes stay lit right.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(Loc(program, "uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
}

unsigned GlRenderer::ShadowMeshProgram(bool skinned) {
    // Built on first use. After a failed link p stays 0, so the next call tries again, and the
    // shadow pass leaves the item out.
    unsigned& p = shadowMeshPrograms_[skinned ? 1 : 0];
    if (!p) {
        std::string error;
        p = Link(WithDefines(kShadowMeshVertex, (PlacementDefines(skinned) + kMeshPlacement).c_str()), kShadowFragment,
                 &error);
    }
    return p;
}

unsigned GlRenderer::MeshTextureFor(const std::shared_ptr<const MeshTexture>& image) {
    // A hit returns the name without binding it, while making a texture binds it to the active
    // unit; DrawMeshes therefore selects unit 0 before it calls here.
    auto it = meshTextures_.find(image.get());
    // A texture whose image is gone may share its address with a new one: it is made again.
    if (it != meshTextures_.end() && it->second.image.lock() == image) return it->second.texture;
    if (it != meshTextures_.end()) {
        glDeleteTextures(1, &it->second.texture);
        meshTextures_.erase(it);
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The image's top row comes first, as glTF texture coordinates expect (v grows downwards).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    // The mesh samplers minify through mipmaps, and without the full chain the texture would count
    // as incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    meshTextures_[image.get()] = {image, t};
    return t;
}

// Atlas -------------------------------------------------------------------------------------

unsigned GlRenderer::PageTexture(int page) {
    // Textures are added up to the page asked for and outlive an emptied atlas; UploadAtlas then
    // writes the new pages over their old contents.
    while (static_cast<int>(pageTextures_.size()) <= page) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kPageSize, FontAtlas::kPageSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, nullptr);
        // With a single level declared the texture is complete without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        pageTextures_.push_back(t);
    }
    return pageTextures_[page];
}

void GlRenderer::UploadAtlas() {
    auto& pages = fonts_.Pages();
    // A new generation means the pages were emptied and begun again, so the textures still hold
    // glyphs of the old ones and are written in full.
    const bool everything = uploadedGeneration_ != fonts_.Generation();
    uploadedGeneration_ = fonts_.Generation();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        AtlasPage& p = pages[i];
        if (everything) {
            p.dirtyMin = 0;
            p.dirtyMax = FontAtlas::kPageSize;
        }
        if (p.dirtyMax <= p.dirtyMin) continue;
        glBindTexture(GL_TEXTURE_2D, PageTexture(static_cast<int>(i)));
        // Dirty rows 5 to 17 send 12 rows, read from 5 * 1024 bytes into the page.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, p.dirtyMin, FontAtlas::kPageSize, p.dirtyMax - p.dirtyMin,
                        GL_RED, GL_UNSIGNED_BYTE,
                        p.pixels.data() + static_cast<size_t>(p.dirtyMin) * FontAtlas::kPageSize);
        // An inside-out range counts as empty above, and the min and max of the next glyph then
        // set it exactly.
        p.dirtyMin = FontAtlas::kPageSize;
        p.dirtyMax = 0;
    }
}

// Frame -------------------------------------------------------------------------------------

void GlRenderer::DrawWorld(World& world, const ScreenMapping& mapping) {
    // The scene goes first so that the interface lies on top. DrawInterface leaves its last batch
    // queued, and the Flush at the end draws it.
    BeginFrame(mapping);
    CollectScene(world, scene_);
    DrawScene(scene_);
    CollectInterface(world, interface_);
    DrawInterface(interface_);
    Flush();
}

void GlRenderer::BeginFrame(const ScreenMapping& mapping) {
    mapping_ = mapping;
    stats_ = {};
    // May drop faces and empty the atlas, so it has to run before text of this frame is laid out.
    fonts_.BeginFrame();
    uiVertices_.clear();
    uiPage_ = 0;
    const IntSize d = mapping_.Drawable();
    glViewport(0, 0, d.width, d.height);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys both the depth mask and the scissor; left over from other drawing, they would
    // keep the clears from reaching the whole buffer.
    glDepthMask(GL_TRUE);
    // The clearing itself is left to DrawScene or Flush, whichever comes first.
    cleared_ = false;
}

void GlRenderer::DrawScene(const SceneFrame& frame) {
    const IntSize d = mapping_.Drawable();
    const ViewportRect& r = frame.viewport;
    // The camera's rect is in fractions of the drawable: across 1080 pixels, x 0.5 and width 0.5
    // give a start of 540 and a width of 540.
    const int x = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * d.width));
    const int y = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * d.height));
    // At least one pixel, however thin the rect.
    const int w = std::max(1, static_cast<int>(std::lround(std::clamp(r.width, 0.0f, 1.0f) * d.width)));
    const int h = std::max(1, static_cast<int>(std::lround(std::clamp(r.height, 0.0f, 1.0f) * d.height)));
    glViewport(x, y, w, h);
    // Outside a camera's rect the screen is black; a full-screen camera clears just once.
    const bool fullScreen = x == 0 && y == 0 && w == d.width && h == d.height;
    // A second camera finds cleared_ set and clears its own rect alone, which keeps the picture of
    // the first.
    if (!fullScreen && !cleared_) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // glClear ignores the viewport; the scissor is what holds it inside the camera's rect.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const Color bg = frame.hasCamera ? frame.background : Color{0.1f, 0.1f, 0.12f, 1};
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    cleared_ = true;
    // Meshes go first to lay down depth; particles and labels then test against it without
    // writing. With no camera the frame ends at the clear.
    if (frame.hasCamera) {
        const Mat4 vp = frame.projection * frame.view;
        UploadAtlas();
        DrawMeshes(frame, vp);
        DrawParticles(frame, vp);
        DrawLabels(frame, vp);
    }
    glViewport(0, 0, d.width, d.height);
}

void GlRenderer::SetFogUniforms(unsigned program, const SceneFrame& frame) {
    const RenderSettings& s = frame.settings;
    // Fog that is off sends 0 whatever its mode; a mode other than linear or exponential sends 3.
    const int mode = !s.fog                              ? 0
                     : s.fogMode == FogMode::Linear      ? 1
                     : s.fogMode == FogMode::Exponential ? 2
                                                         : 3;
    glUniform1i(Loc(program, "uFogMode"), mode);
    SetVec3(program, "uFogColor", Vec3(s.fogColor.r, s.fogColor.g, s.fogColor.b));
    SetVec3(program, "uFogParams", Vec3(s.fogStartDistance, s.fogEndDistance, s.fogDensity));
    glUniform1f(Loc(program, "uFogOffset"), s.fogOffset);
}

void GlRenderer::DrawMeshes(const SceneFrame& frame, const Mat4& vp) {
    const auto& items = frame.items;
    stats_.meshes = static_cast<int>(items.size());
    if (items.empty()) return;
    // Runs of items that draw alike (blending, queue, cutout threshold) go out as one call. The
    // shapes are placed in world space here: one large draw is far cheaper for a software
    // rasteriser than many small or instanced ones. A file mesh's primitive keeps its vertices on
    // the device and goes out alone, placed or skinned there.
    struct Run {
        // Points into frame.items for a device run. Null marks a batched run, which uses the index
        // range below instead.
        const DrawItem* device = nullptr;
        size_t firstIndex, indexCount;
        BlendMode blend;
        bool transparentRange;
        float cutoff;
        bool dissolves;
        float dissolveHeight, dissolveNoise;
        std::shared_ptr<const MeshTexture> texture;
    };
    std::vector<Run> runs;
    // A perspective matrix carries depth into w through column 2, row 3; in an orthographic one
    // that entry is 0.
    const bool perspective = frame.projection[2][3] != 0;
    // Pixels that one unit covers at distance 1: projection[1][1] of 1.732 (a view of 60 degrees)
    // on 1920 pixels gives 1.732 * 960 = 1663. AppendItem divides by the depth.
    const float pixelsPerUnit = frame.projection[1][1] * static_cast<float>(mapping_.Drawable().height) *
                                frame.viewport.height * 0.5f;
    sceneVertices_.clear();
    sceneIndices_.clear();
    shadowIndices_.clear();
    deviceShadowItems_.clear();
    // Keeps a pointer into the frame, so the frame's lists must not change until the shadow pass
    // has run.
    const auto castOnDevice = [&](const DrawItem& item) {
        if (frame.shadows && CastsShadow(item)) deviceShadowItems_.push_back(&item);
    };
    for (size_t start = 0; start < items.size();) {
        const DrawItem& first = items[start];
        if (OnDevice(first)) {
            Run run{};
            run.device = &first;
            run.blend = first.blend;
            run.transparentRange = first.queue >= SceneFrame::kTransparentFrom;
            run.cutoff = first.cutoff;
            run.dissolves = first.dissolves;
            run.dissolveHeight = first.dissolveHeight;
            run.dissolveNoise = first.dissolveNoise;
            run.texture = first.texture;
            runs.push_back(run);
            castOnDevice(first);
            stats_.triangles += static_cast<int>(first.primitive->indices.size() / 3);
            ++start;
            continue;
        }
        size_t end = start + 1;
        // Only neighbours are joined, so the order of the items, on which blending depends, is
        // kept. Colour, emission and shadow receiving may differ within a run because they are
        // stored per vertex.
        while (end < items.size() && !OnDevice(items[end]) && items[end].blend == first.blend && items[end].queue == first.queue &&
               items[end].texture == first.texture &&
               items[end].cutoff == first.cutoff && items[end].dissolves == first.dissolves &&
               items[end].dissolveHeight == first.dissolveHeight && items[end].dissolveNoise == first.dissolveNoise)
            ++end;
        Run run{nullptr, sceneIndices_.size(), 0, first.blend, first.queue >= SceneFrame::kTransparentFrom,
                first.cutoff, first.dissolves, first.dissolveHeight, first.dissolveNoise, first.texture};
        for (size_t i = start; i < end; ++i) AppendItem(items[i], frame, pixelsPerUnit, perspective);
        run.indexCount = sceneIndices_.size() - run.firstIndex;
        runs.push_back(run);
        start = end;
    }
    // Counted before the casters out of view are added, so those stay out of the figure. Device
    // runs added their own triangles above.
    stats_.triangles += static_cast<int>(sceneIndices_.size() / 3);
    // Casters out of view come after every run: only the shadow pass draws them.
    for (const DrawItem& item : frame.shadowCasters) {
        if (OnDevice(item))
            castOnDevice(item);
        else
            AppendItem(item, frame, pixelsPerUnit, perspective);
    }
    glBindVertexArray(meshVao_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sceneVertices_.size() * sizeof(SceneVertex)),
                 sceneVertices_.data(), GL_STREAM_DRAW);
    // Lands in meshIbo_, through the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sceneIndices_.size() * sizeof(std::uint32_t)), sceneIndices_.data(),
                 GL_STREAM_DRAW);

    // Has to follow the upload, because the shadow pass reads its positions from meshVbo_. If the
    // map cannot be made the scene is still drawn, with variants that have no shadows.
    const bool shadowed = frame.shadows && DrawShadowMap(frame);
    // The shadow pass ends with vertex array 0 bound.
    glBindVertexArray(meshVao_);
    const int lights =
        static_cast<int>(std::min<size_t>(frame.pointLights.size(), SceneFrame::kMaxPointLights));
    std::string error;
    // If one of these two basic variants fails to link, no mesh is drawn. Another variant that
    // fails later costs just the runs that need it.
    const unsigned plain = LitProgram(lights, false, &error, false, shadowed),
                   cutout = LitProgram(lights, true, &error, false, shadowed);
    if (!plain || !cutout) return;
    const int slots = PointLightSlots(lights);
    // A variant is given the frame's uniforms when first used in it.
    std::vector<unsigned> primed;
    const auto use = [&](unsigned p) {
        glUseProgram(p);
        if (std::find(primed.begin(), primed.end(), p) != primed.end()) return;
        primed.push_back(p);
        glUniformMatrix4fv(Loc(p, "uViewProjection"), 1, GL_FALSE, &vp[0][0]);
        SetVec3(p, "uEye", frame.eye);
        SetVec3(p, "uAmbient", frame.ambient);
        SetVec3(p, "uSunDirection", frame.sunDirection);
        SetVec3(p, "uSunColor", frame.hasSun ? frame.sunColor : Vec3(0));
        // Uniforms keep their values between frames, so unused slots are set to black: three
        // lights fill slots 0 to 2 of four, and slot 3 gets Vec3(0).
        for (int i = 0; i < slots; ++i) {
            PointLightData l;
            if (i < lights)
                l = frame.pointLights[i];
            else
                l.color = Vec3(0);
            const std::string index = "[" + std::to_string(i) + "]";
            glUniform4f(Loc(p, ("uPointPosition" + index).c_str()), l.position.x, l.position.y, l.position.z,
                        l.range);
            SetVec3(p, ("uPointColor" + index).c_str(), l.color);
            // -1 is the cosine of 180 degrees, a cone that takes in all directions, so a light
            // without a spot needs no variant of its own.
            glUniform4f(Loc(p, ("uPointSpot" + index).c_str()), l.direction.x, l.direction.y, l.direction.z,
                        l.spot ? l.cosHalfAngle : -1.0f);
        }
        SetFogUniforms(p, frame);
        if (shadowed) {
            const Mat4& svp = frame.shadowView.viewProjection;
            glUniformMatrix4fv(Loc(p, "uShadowViewProjection"), 1, GL_FALSE, &svp[0][0]);
            glUniform1f(Loc(p, "uShadowNormalOffset"), frame.shadowView.texelSize * kShadowNormalOffsetTexels);
            glUniform2f(Loc(p, "uShadowFade"), frame.shadowDistance * kShadowFadeFrom, frame.shadowDistance);
            glUniform1i(Loc(p, "uShadowMap"), 1);
        }
    };
    if (shadowed) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        // With no sampler object bound, the comparison and border settings of the shadow texture
        // itself apply; a sampler would override them.
        glBindSampler(1, 0);
        // The texture binds further down expect unit 0 to be active.
        glActiveTexture(GL_TEXTURE0);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Engine space is left-handed, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    for (const Run& run : runs) {
        const bool blended = run.blend == BlendMode::Fade || run.blend == BlendMode::Transparent;
        // A blended run in the transparent range writes no depth, so things drawn after it are not
        // cut off by it. A blended item in an earlier queue still writes.
        glDepthMask(run.transparentRange && blended ? GL_FALSE : GL_TRUE);
        if (blended) {
            glEnable(GL_BLEND);
            // Transparent adds the shader's colour at full strength and lets alpha dim what lies
            // behind; Fade scales the colour by alpha as well. At alpha 0.25 an output of 1 adds 1
            // in the first case and 0.25 in the second.
            if (run.blend == BlendMode::Transparent)
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        // A dissolving item takes the cutout variant whatever its blend mode.
        const bool cut = run.blend == BlendMode::Cutout || run.dissolves;
        const Placement placement = !run.device               ? Placement::World
                                    : run.device->jointCount ? Placement::Skinned
                                                              : Placement::Model;
        const unsigned program = LitProgram(lights, cut, &error, run.texture != nullptr, shadowed, placement);
        // The run is left out and the others still draw.
        if (!program) continue;
        use(program);
        if (run.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, MeshTextureFor(run.texture));
            glBindSampler(0, meshSamplers_[run.texture->nearest][run.texture->clamp]);
            glUniform1i(Loc(program, "uTexture"), 0);
        }
        glUniform1i(Loc(program, "uBlend"), BlendCode(run.blend));
        glUniform1f(Loc(program, "uCutoff"), run.cutoff);
        glUniform3f(Loc(program, "uDissolve"), run.dissolves ? 1.0f : 0.0f, run.dissolveHeight, run.dissolveNoise);
        if (run.device) {
            const DrawItem& item = *run.device;
            // May build buffers and change the bound vertex array, so it comes before the bind
            // below.
            const DevicePrimitive& d = DevicePrimitiveFor(item);
            SetPlacement(program, item, frame);
            // Batched vertices carry colour, emission and shadow receiving in themselves; a device
            // mesh has these shared by the whole item and gets them as uniforms.
            glUniform4f(Loc(program, "uTint"), item.color.r, item.color.g, item.color.b, item.color.a);
            SetVec3(program, "uEmission", Vec3(item.emission.r, item.emission.g, item.emission.b));
            glUniform1f(Loc(program, "uReceivesShadow"), item.receivesShadow ? 1.0f : 0.0f);
            glBindVertexArray(d.vao);
            glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
            // Batched runs draw from meshVao_ without binding it, so it is put back after a device
            // run.
            glBindVertexArray(meshVao_);
            ++stats_.drawCalls;
            continue;
        }
        // The last argument is a byte offset into the bound index buffer: a firstIndex of 300
        // starts at byte 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstIndex * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    // Has to be on again before the next camera clears its depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::AppendItem(const DrawItem& item, const SceneFrame& frame, float pixelsPerUnit, bool perspective) {
    // Marks where this item's indices begin, so that the same stretch can be copied for the shadow
    // pass.
    const size_t first = sceneIndices_.size();
    if (item.primitive) {
        AppendPrimitive(item, frame);
    } else {
        // Shapes smaller than this on screen (radius in pixels) take the plainer tessellation.
        constexpr float kSmallRadius = 28;
        // Half the diagonal of a unit cube under the model matrix: an unscaled shape gives 1.732 /
        // 2 = 0.866, whichever way it is turned.
        const float radius = glm::length(Vec3(item.model[0]) + Vec3(item.model[1]) + Vec3(item.model[2])) * 0.5f;
        // At 1663 pixels per unit a radius of 0.866 covers 28.8 pixels at depth 50 and takes the
        // finer shape; at depth 60 it covers 24 and takes the plainer one. The floor of 0.01
        // avoids dividing by zero or less for an item at or behind the eye.
        const float onScreen = radius * pixelsPerUnit / (perspective ? std::max(item.depth, 0.01f) : 1.0f);
        const MeshData& shape = shapes_[static_cast<int>(item.mesh)][onScreen < kSmallRadius ? 1 : 0];
        // Normals bend with the inverse transpose, so stretched shapes stay lit right.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        const auto base = static_cast<std::uint32_t>(sceneVertices_.size());
        const float receives = item.receivesShadow ? 1.0f : 0.0f;
        for (const MeshVertex& v : shape.vertices) {
            const Vec3 p = Vec3(item.model * Vec4(v.position, 1));
            const Vec3 n = glm::normalize(normalMatrix * v.normal);
            sceneVertices_.push_back({p.x, p.y, p.z, n.x, n.y, n.z, item.color.r, item.color.g, item.color.b,
                                      item.color.a, item.emission.r, item.emission.g, item.emission.b, 0, 0,
                                      receives});
        }
        for (std::uint16_t index : shape.indices) sceneIndices_.push_back(base + index);
    }
    // Copies the indices and not the vertices: both passes read one vertex buffer, and
    // shadowIndices_ picks the casters from it.
    if (frame.shadows && CastsShadow(item))
        shadowIndices_.insert(shadowIndices_.end(), sceneIndices_.begin() + static_cast<std::ptrdiff_t>(first),
                              sceneIndices_.end());
}

bool GlRenderer::DrawShadowMap(const SceneFrame& frame) {
    // Program, texture and framebuffer are made on the first frame with shadows. After a failure
    // shadowTexture_ is 0, so the next frame with shadows tries again.
    if (!shadowTexture_) {
        std::string error;
        shadowProgram_ = Link(kShadowVertex, kShadowFragment, &error);
        if (!shadowProgram_) return false;
        glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // A filtered comparison gives each look-up a soft two-by-two edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Past the map's edge everything is lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        // The far end of the depth range: a compared depth of up to 1 passes GL_LEQUAL against it.
        const float border[] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        // The framebuffer has no colour attachment, so its draw and read buffers are switched off;
        // otherwise it could count as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Half-made objects are dropped here, and the false result makes DrawMeshes go on without
        // shadows.
        if (!complete) {
            glDeleteFramebuffers(1, &shadowFbo_);
            glDeleteTextures(1, &shadowTexture_);
            shadowFbo_ = shadowTexture_ = 0;
            return false;
        }
    }
    // DrawScene has set the camera's viewport. It is read here and put back at the end, because
    // the meshes are drawn into it next.
    GLint screen = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    // Done even when nothing casts: the map then holds the far depth throughout and shadows
    // nothing, so the result is still true.
    glClear(GL_DEPTH_BUFFER_BIT);
    const Mat4& svp = frame.shadowView.viewProjection;
    if (!shadowIndices_.empty() || !deviceShadowItems_.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Both sides cast: thin and open shapes have no back to rely on. The offset keeps lit
        // surfaces from shadowing themselves.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
    }
    for (const DrawItem* item : deviceShadowItems_) {
        const unsigned p = ShadowMeshProgram(item->jointCount != 0);
        if (!p) continue;
        glUseProgram(p);
        glUniformMatrix4fv(Loc(p, "uShadowViewProjection"), 1, GL_FALSE, &svp[0][0]);
        // Device items share programs but not their place, so the matrices are sent again for each
        // one.
        SetPlacement(p, *item, frame);
        const DevicePrimitive& d = DevicePrimitiveFor(*item);
        glBindVertexArray(d.vao);
        glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    if (!shadowIndices_.empty()) {
        glUseProgram(shadowProgram_);
        glUniformMatrix4fv(Loc(shadowProgram_, "uShadowViewProjection"), 1, GL_FALSE, &svp[0][0]);
        glBindVertexArray(shadowVao_);
        // The list goes into the index buffer of shadowVao_, which leaves the one the visible runs
        // draw from untouched.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowIndices_.size() * sizeof(std::uint32_t)),
                     shadowIndices_.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shadowIndices_.size()), GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

void GlRenderer::DrawParticles(const SceneFrame& frame, const Mat4& vp) {
    stats_.particles = static_cast<int>(frame.particles.size());
    if (frame.particles.empty()) return;
    // The list is a member so that its memory is reused from frame to frame.
    particleData_.resize(frame.particles.size() * kParticleFloats);
    float* out = particleData_.data();
    for (const ParticleQuad& q : frame.particles) {
        const float v[kParticleFloats] = {q.position.x, q.position.y, q.position.z, q.size,
                                          q.color.r,    q.color.g,    q.color.b,    q.color.a};
        std::copy(v, v + kParticleFloats, out);
        out += kParticleFloats;
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
                 particleData_.data(), GL_STREAM_DRAW);
    const unsigned p = particleProgram_;
    glUseProgram(p);
    glUniformMatrix4fv(Loc(p, "uViewProjection"), 1, GL_FALSE, &vp[0][0]);
    SetVec3(p, "uRight", frame.right);
    SetVec3(p, "uUp", frame.up);
    SetVec3(p, "uEye", frame.eye);
    SetFogUniforms(p, frame);
    // Set here because DrawMeshes returns before setting it when the frame has no items.
    glEnable(GL_DEPTH_TEST);
    // Meshes hide particles, but particles do not hide each other through the depth buffer.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particleVao_);
    // Four corners as a fan make two triangles per instance, which the triangle count below
    // follows.
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(frame.particles.size()));
    ++stats_.drawCalls;
    stats_.triangles += 2 * static_cast<int>(frame.particles.size());
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawLabels(const SceneFrame& frame, const Mat4& vp) {
    if (frame.labels.empty() || !haveFonts_) return;
    // Labels are rasterised near the size they show at, in steps, so they stay crisp.
    const bool perspective = frame.projection[2][3] != 0;
    const float viewportHeight = static_cast<float>(mapping_.Drawable().height) * frame.viewport.height;
    struct Run {
        int page;
        size_t first, count;
    };
    std::vector<Run> runs;
    labelVertices_.clear();
    for (const LabelItem& label : frame.labels) {
        // In a perspective view a label at or behind the eye cannot be seen, and the division
        // below needs a positive depth.
        if (perspective && label.depth <= 0) continue;
        const float onScreen = label.lineHeight * frame.projection[1][1] * viewportHeight * 0.5f /
                               (perspective ? label.depth : 1.0f);
        // Takes the largest step up to 1.2 times the size on screen: 45 pixels allow 54, so 48 is
        // used. Smaller text keeps 16 and larger text stops at 128; the quad is scaled to its true
        // size either way.
        int px = 16;
        for (int step : {16, 24, 32, 48, 64, 96, 128})
            if (step <= onScreen * 1.2f) px = step;
        FontFace* face = fonts_.Face(px, FontAtlas::StyleOf(label.font));
        if (!face) continue;
        const auto glyphs = LayoutText(label.text, *face, UiRect{{0, 0}, {0, 0}}, label.alignment, false);
        // Layout units are pixels of the raster size; a line is lineHeight world units.
        const float unit = label.lineHeight / face->LineSkip();
        // With a line skip of 57 pixels and a lineHeight of 1, a layout pixel becomes 1 / 57 of a
        // unit. z is left alone, as the glyphs lie flat at z 0.
        const Mat4 m = label.model * glm::scale(Mat4(1), Vec3(unit, unit, 1));
        // A new run begins where the page changes, because a draw call reads one texture;
        // neighbouring labels on the same page share a run.
        for (const PlacedGlyph& g : glyphs) {
            if (runs.empty() || runs.back().page != g.page)
                runs.push_back({g.page, labelVertices_.size(), 0});
            const Vec3 corners[4] = {Vec3(m * Vec4(g.rect.min.x, g.rect.min.y, 0, 1)),
                                     Vec3(m * Vec4(g.rect.max.x, g.rect.min.y, 0, 1)),
                                     Vec3(m * Vec4(g.rect.max.x, g.rect.max.y, 0, 1)),
                                     Vec3(m * Vec4(g.rect.min.x, g.rect.max.y, 0, 1))};
            // Atlas rows run from the top down while y in the layout runs upwards, so the corners
            // at min.y take uv1.y.
            const Vec2 uvs[4] = {
                {g.uv0.x, g.uv1.y}, {g.uv1.x, g.uv1.y}, {g.uv1.x, g.uv0.y}, {g.uv0.x, g.uv0.y}};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                const Color& c = label.color;
                labelVertices_.push_back(
                    {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
            }
            runs.back().count += 6;
        }
    }
    if (labelVertices_.empty()) return;
    // The layout above may have rasterised new glyphs, so their rows are sent before the draw.
    UploadAtlas();
    glBindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(labelVertices_.size() * sizeof(WorldTextVertex)),
                 labelVertices_.data(), GL_STREAM_DRAW);
    const unsigned p = labelProgram_;
    glUseProgram(p);
    glUniformMatrix4fv(Loc(p, "uViewProjection"), 1, GL_FALSE, &vp[0][0]);
    SetVec3(p, "uEye", frame.eye);
    SetFogUniforms(p, frame);
    glUniform1i(Loc(p, "uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Mesh runs leave their own sampler on unit 0, so it is replaced here.
    glBindSampler(0, sampler_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(labelVao_);
    for (const Run& run : runs) {
        glBindTexture(GL_TEXTURE_2D, PageTexture(run.page));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(run.count / 3);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

// Interface ---------------------------------------------------------------------------------

void GlRenderer::UsePage(int page) {
    // A batch is drawn with the texture of one page, so what is queued goes out before another
    // page is taken. With nothing queued the page simply changes.
    if (page != uiPage_ && !uiVertices_.empty()) Flush();
    uiPage_ = page;
}

void GlRenderer::QueueVertex(Vec2 p, Vec2 uv, const Color& c, const UiRect& shape, float radius) {
    // The offset from the shape's centre, the half size and the radius travel with each vertex, so
    // shapes of different sizes can share one draw call.
    const Vec2 centre = shape.Center(), half = shape.Size() * 0.5f;
    uiVertices_.push_back(
        {p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, p.x - centre.x, p.y - centre.y, half.x, half.y, radius});
}

void GlRenderer::QueueQuad(const UiRect& r, const Vec2& uv0, const Vec2& uv1, const Color& c,
                           const UiRect& shape, float radius, int page) {
    // Has to come before the vertices are queued, since it may flush those that belong to the page
    // before.
    UsePage(page);
    // Corners run from min along the x axis to max and back, so the triangles 0 1 2 and 0 2 3
    // cover the quad.
    const Vec2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    // uv0 is the top-left texel, uv1 the bottom-right one.
    const Vec2 uv[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    for (int k : {0, 1, 2, 0, 2, 3}) QueueVertex(p[k], uv[k], c, shape, radius);
}

void GlRenderer::QueueTriangles(const std::vector<Vec2>& points, const Color& c, const UiRect& shape,
                                float radius) {
    // The points come three to a triangle, in drawable pixels. The white block sits at the same
    // place in each page, so the current page will do and nothing is flushed.
    const Vec2 white = fonts_.WhiteUv();
    for (const Vec2& p : points) QueueVertex(p, white, c, shape, radius);
}

void GlRenderer::QueueCommand(const UiCommand& cmd) {
    // Commands are in game units; from here on the work is in drawable pixels.
    const UiRect rect = mapping_.GameToDrawable(cmd.rect);
    if (cmd.kind == UiCommand::Kind::Text) {
        const float px = cmd.fontSize * mapping_.DrawableScale().y;
        DrawText(cmd.text, rect, px, cmd.color, FontAtlas::StyleOf(cmd.font), cmd.alignment, true);
        return;
    }
    const Vec2 half = rect.Size() * 0.5f;
    float radius = 0;
    // Half the shorter side: a rect of 100 by 60 gives a radius of 30.
    if (cmd.shape == UiShape::Circle) radius = std::min(half.x, half.y);
    // 24 game units, but no more than half the shorter side: at a scale of 2 that is 48 pixels on
    // a large panel and 30 on one 60 high.
    if (cmd.shape == UiShape::Rounded)
        radius = std::min(std::min(half.x, half.y), 24.0f * mapping_.DrawableScale().y);
    const Vec2 white = fonts_.WhiteUv();
    // A whole shape goes out as one quad. Otherwise cmd.fill lists the triangles to draw, still
    // measured against the full rect, so the corner radius keeps its place on a partly filled
    // shape.
    if (cmd.whole) {
        QueueQuad(rect, white, white, cmd.color, rect, radius, uiPage_);
        return;
    }
    std::vector<Vec2> points = cmd.fill;
    for (Vec2& p : points) p = mapping_.GameToDrawable(p);
    QueueTriangles(points, cmd.color, rect, radius);
}

void GlRenderer::DrawInterface(const std::vector<UiCommand>& commands) {
    stats_.uiCommands += static_cast<int>(commands.size());
    // The order is kept, so a later command covers an earlier one.
    for (const UiCommand& cmd : commands) QueueCommand(cmd);
}

void GlRenderer::DrawPanel(const UiRect& rect, const Color& color) {
    // Unlike a command's rect, this one is taken in drawable pixels. Passing uiPage_ on keeps a
    // plain panel from forcing a flush.
    const Vec2 white = fonts_.WhiteUv();
    QueueQuad(rect, white, white, color, rect, 0, uiPage_);
}

void GlRenderer::DrawText(const std::string& text, const UiRect& box, float pixelSize, const Color& color,
                          FontAtlas::Style style, TextAlignment alignment, bool wrap) {
    // Without fonts the call does nothing, so callers need not check. Below one pixel nothing is
    // drawn; from there up Face raises small sizes to its minimum of 4.
    if (!haveFonts_ || text.empty() || pixelSize < 1) return;
    FontFace* face = fonts_.Face(static_cast<int>(std::lround(pixelSize)), style);
    if (!face) return;
    // Glyphs may lie on different pages, and QueueQuad flushes where the page changes. With radius
    // 0 and its own rect as the shape, a glyph gets no rounding.
    for (const PlacedGlyph& g : LayoutText(text, *face, box, alignment, wrap))
        QueueQuad(g.rect, g.uv0, g.uv1, color, g.rect, 0, g.page);
}

void GlRenderer::Flush() {
    // Comes before the test for an empty queue, so a frame with neither scene nor interface is
    // still cleared.
    if (!cleared_) {
        // Interface drawn with no scene under it.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cleared_ = true;
    }
    if (uiVertices_.empty()) return;
    // Text queued since the last upload may have added glyphs that these vertices point at.
    UploadAtlas();
    const IntSize d = mapping_.Drawable();
    glViewport(0, 0, d.width, d.height);
    // The interface is painted in the order it was queued, whatever depth the scene has left.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const unsigned p = uiProgram_;
    glUseProgram(p);
    glUniform2f(Loc(p, "uScreen"), static_cast<float>(d.width), static_cast<float>(d.height));
    glUniform1i(Loc(p, "uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    glBindTexture(GL_TEXTURE_2D, PageTexture(uiPage_));
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)),
                 uiVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices_.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(uiVertices_.size() / 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Marks the batch as drawn; UsePage tests this list to see whether a page change needs a
    // flush.
    uiVertices_.clear();
}

// Call it after Flush and before the swap, since a swap leaves the back buffer's contents
// undefined. The result holds width * height * 4 bytes in RGBA order.
std::vector<std::uint8_t> GlRenderer::ReadPixels() const {
    const IntSize d = mapping_.Drawable();
    std::vector<std::uint8_t> pixels(static_cast<size_t>(d.width) * d.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, d.width, d.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Byte 3 is the first alpha, and each fourth byte after it is the next. Blending leaves varied
    // values there, which would make the picture see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL hands back the bottom row first, while the result starts with the top one.
    FlipRows(pixels, d.width, d.height);
    return pixels;
}

}  // namespace engine
