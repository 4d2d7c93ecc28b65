#pragma once
// Draws a frame with OpenGL 3.3 core: the 3D view (lit meshes, particles, labels) and the
// interface over it. Needs a current context for its whole life. Shapes that draw alike and
// follow each other in the drawing order go out as one call; a file mesh's primitive keeps its
// vertices on the device and goes out alone, placed or skinned by the vertex shader.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/Skinning.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/InterfaceFrame.h"
#include "engine/window/PrimitiveMeshes.h"
#include "engine/window/SceneFrame.h"
#include "engine/window/ScreenMapping.h"

namespace engine {

class World;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshes = 0;
    int particles = 0;
    int uiCommands = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders, builds the shapes and opens the fonts. False with error when the
    // context cannot do it; text is left out (with a warning in error) when no font opens.
    bool Init(std::string* error);

    // The whole frame of a world: its main camera's view, then its canvases.
    void DrawWorld(World& world, const ScreenMapping& mapping);

    // Parts, for callers that collect frames themselves.
    void BeginFrame(const ScreenMapping& mapping);
    void DrawScene(const SceneFrame& frame);
    void DrawInterface(const std::vector<UiCommand>& commands);
    // Screen-space drawing in drawable pixels (origin bottom-left), for the developer overlay.
    void DrawPanel(const UiRect& rect, const Color& color);
    void DrawText(const std::string& text, const UiRect& box, float pixelSize, const Color& color,
                  FontAtlas::Style style, TextAlignment alignment = TextAlignment::UpperLeft,
                  bool wrap = false);
    // Sends queued interface drawing to the device (done by the parts above as needed).
    void Flush();
    // Call once a frame has been swapped. Waits until the frame before it is drawn, so at most
    // one frame is in flight: a driver whose swap does not block (offscreen, software) would
    // otherwise queue frames without bound, in memory and in latency.
    void FrameSwapped();
    // Waits until everything sent so far is drawn.
    void Finish();

    // File meshes are placed and skinned on the device where the context allows (their vertices
    // uploaded once); off, they are worked out on the CPU each frame, as on a context without
    // room for the joints. For comparing the two.
    void SetDeviceMeshes(bool on) { deviceMeshes_ = on; }

    const RenderStats& Stats() const { return stats_; }
    const ScreenMapping& Mapping() const { return mapping_; }
    FontAtlas& Fonts() { return fonts_; }
    // The drawable's pixels, top row first, alpha forced opaque.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    struct SceneVertex {
        float x, y, z;
        float nx, ny, nz;
        float r, g, b, a;
        float er, eg, eb;
        float u, v;
        float receivesShadow;
    };
    struct UiVertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY, halfW, halfH;
        float radius;
    };
    struct WorldTextVertex {
        float x, y, z, u, v;
        float r, g, b, a;
    };

    void DrawMeshes(const SceneFrame& frame, const Mat4& viewProjection);
    // Appends an item's surface to the frame's vertices and indices.
    void AppendItem(const DrawItem& item, const SceneFrame& frame, float pixelsPerUnit, bool perspective);
    // Draws the casters' depth as the sun sees them into the shadow map (made on first use).
    bool DrawShadowMap(const SceneFrame& frame);
    void DrawParticles(const SceneFrame& frame, const Mat4& viewProjection);
    void DrawLabels(const SceneFrame& frame, const Mat4& viewProjection);
    void SetFogUniforms(unsigned program, const SceneFrame& frame);
    void UploadAtlas();
    unsigned PageTexture(int page);
    void QueueQuad(const UiRect& r, const Vec2& uv0, const Vec2& uv1, const Color& c, const UiRect& shapeRect,
                   float radius, int page);
    void QueueTriangles(const std::vector<Vec2>& points, const Color& c, const UiRect& shapeRect,
                        float radius);
    void QueueVertex(Vec2 p, Vec2 uv, const Color& c, const UiRect& shapeRect, float radius);
    void QueueCommand(const UiCommand& cmd);
    void UsePage(int page);

    ScreenMapping mapping_;
    FontAtlas fonts_;
    bool haveFonts_ = false;
    int uploadedGeneration_ = -1;
    std::vector<unsigned> pageTextures_;

    // Lit shader variants by point light slots, cutout, texture and shadows; made on first use.
    enum class Placement { World, Model, Skinned };  // where a variant's vertices are placed
    unsigned LitProgram(int pointLights, bool cutout, std::string* error, bool textured = false,
                        bool shadowed = false, Placement placement = Placement::World);
    // Whether an item is a file mesh's primitive drawn from its own device buffers.
    bool OnDevice(const DrawItem& item) const;
    struct DevicePrimitive {
        std::weak_ptr<const Mesh> mesh;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    // The primitive's vertices on the device, uploaded on first use.
    const DevicePrimitive& DevicePrimitiveFor(const DrawItem& item);
    // Sets an on-device item's placement: its model matrix or its joint palette.
    void SetPlacement(unsigned program, const DrawItem& item, const SceneFrame& frame);
    unsigned ShadowMeshProgram(bool skinned);
    bool deviceMeshes_ = true;
    int maxDeviceJoints_ = 0;  // 0: the context has no room for a palette
    std::map<const MeshPrimitive*, DevicePrimitive> devicePrimitives_;
    std::vector<const DrawItem*> deviceShadowItems_;  // on-device casters
    unsigned shadowMeshPrograms_[2] = {};             // placed, skinned
    // A file mesh's primitive, placed or skinned, into the frame's vertices.
    void AppendPrimitive(const DrawItem& item, const SceneFrame& frame);
    // The device texture of a mesh's image, uploaded on first use.
    unsigned MeshTextureFor(const std::shared_ptr<const MeshTexture>& texture);
    std::map<int, unsigned> litPrograms_;
    unsigned particleProgram_ = 0, labelProgram_ = 0, uiProgram_ = 0;
    unsigned shadowProgram_ = 0, shadowVao_ = 0, shadowIbo_ = 0, shadowFbo_ = 0, shadowTexture_ = 0;
    std::vector<std::uint32_t> shadowIndices_;  // the casters' triangles among the frame's vertices
    std::array<std::array<MeshData, 2>, 7> shapes_{};  // by shape and detail
    unsigned meshVao_ = 0, meshVbo_ = 0, meshIbo_ = 0;
    unsigned particleVao_ = 0, particleCornerVbo_ = 0, particleVbo_ = 0;
    unsigned labelVao_ = 0, labelVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    unsigned sampler_ = 0;
    unsigned meshSamplers_[2][2] = {};  // by nearest, clamp
    struct UploadedTexture {
        std::weak_ptr<const MeshTexture> image;
        unsigned texture = 0;
    };
    std::map<const MeshTexture*, UploadedTexture> meshTextures_;
    std::vector<SkinnedVertex> skinned_;

    std::vector<SceneVertex> sceneVertices_;
    std::vector<std::uint32_t> sceneIndices_;
    std::vector<float> particleData_;
    std::vector<WorldTextVertex> labelVertices_;
    std::vector<UiVertex> uiVertices_;
    int uiPage_ = 0;
    bool cleared_ = false;  // this frame's picture was cleared
    void* frameFence_ = nullptr;  // the last swapped frame's GLsync

    SceneFrame scene_;
    std::vector<UiCommand> interface_;
    RenderStats stats_;
};

}  // namespace engine
