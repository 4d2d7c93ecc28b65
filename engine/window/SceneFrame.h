#pragma once
// What one frame of the 3D view consists of, read from the world without touching a device:
// the main camera, the lights, every mesh to draw in drawing order, particles and 3D labels,
// and what casts the sun's shadows.
//
// Drawing order follows render queues. Up to the cutout queue, items go by queue, then front
// to back, so hidden surfaces fail the depth test before they are shaded; past it (the
// transparent range) they go by queue and then back to front, so blended surfaces cover what
// lies behind them.

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Types.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/TextAlignment.h"
#include "engine/window/ShadowView.h"

namespace engine {

class World;

struct DrawItem {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Mat4 model{1};
    Color color;
    Color emission = Color::Black();
    BlendMode blend = BlendMode::Opaque;
    int queue = Material::kQueueOpaque;
    float cutoff = 0.5f;
    // A dissolving surface is cut away above a world height, along a noisy line.
    bool dissolves = false;
    float dissolveHeight = 0;
    float dissolveNoise = 0;
    float depth = 0;  // along the camera's forward axis
    // A primitive of a file's mesh, drawn instead of the shape: placed by model, or when
    // skinned by jointCount matrices from SceneFrame::joints.
    const MeshPrimitive* primitive = nullptr;
    std::shared_ptr<const Mesh> meshFile;  // the primitive's owner
    std::shared_ptr<const MeshTexture> texture;
    std::size_t firstJoint = 0, jointCount = 0;
    bool castsShadow = true;
    bool receivesShadow = true;
};

struct PointLightData {
    Vec3 position{0, 0, 0};
    Vec3 color{1, 1, 1};  // times intensity
    float range = 10;
    bool spot = false;
    Vec3 direction{0, 0, 1};
    float cosHalfAngle = -1;  // spots: cosine of half the cone
};

struct ParticleQuad {
    Vec3 position;
    float size;
    Color color;
    float depth;
};

struct LabelItem {
    std::string text;
    std::string font;
    Color color;
    float lineHeight = 1;  // world units per line
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Mat4 model{1};  // +x along the text, +y up, facing -z
    float depth = 0;
};

struct SceneFrame {
    static constexpr int kMaxPointLights = 8;
    static constexpr int kTransparentFrom = 2501;  // queues above the cutout one blend

    bool hasCamera = false;
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 eye{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Color background{0.19f, 0.30f, 0.47f, 1};
    ViewportRect viewport;

    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};  // the way the light travels
    Vec3 sunColor{0, 0, 0};
    std::vector<PointLightData> pointLights;
    Vec3 ambient{0.21f, 0.23f, 0.26f};
    // The sun's shadows, when its light casts them and the quality settings give them a distance:
    // seen from the camera out to shadowDistance, fading over its last part.
    bool shadows = false;
    float shadowDistance = 0;
    ShadowView shadowView;
    RenderSettings settings;

    std::vector<DrawItem> items;
    // Opaque surfaces outside the view whose shadows may fall into it.
    std::vector<DrawItem> shadowCasters;
    std::vector<Mat4> joints;             // skinned items' joint palettes, one after another
    std::vector<ParticleQuad> particles;  // back to front
    std::vector<LabelItem> labels;        // back to front
};

// Fills frame from the world's main camera and live components (frame is reused to keep its
// storage from frame to frame).
void CollectScene(World& world, SceneFrame& frame);

// Whether an item darkens what lies beyond it in the sun: opaque and cutout surfaces that cast;
// blended ones let the light through.
bool CastsShadow(const DrawItem& item);

// Puts items in drawing order (see above).
void SortForDrawing(std::vector<DrawItem>& items);

}  // namespace engine
