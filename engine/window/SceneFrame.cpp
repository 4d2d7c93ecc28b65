/*
 * Rebuilds a reused SceneFrame from the world's live components, in an order the steps depend on.
 * The camera comes first, since depths, culling and the ranking of lights use its eye and axes;
 * then the lights, whose chosen sun decides whether a shadow box is fitted. Each mesh is tested
 * against the view and then that box, which puts it in the drawn items, the off-screen casters or
 * neither. Items, particles and labels are sorted last, once their depths are known.
 */
#include "engine/window/SceneFrame.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/loop/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text3D.h"

namespace engine {

namespace {

// A surface whose material carries "_Amp" wobbles: this much squash per unit, this fast.
constexpr float kWobblePerAmp = 0.02f;
constexpr float kWobbleRate = 18;  // radians per second

bool Visible(const Component& c, int cullingMask) {
    if (!c.IsActiveAndEnabled()) return false;
    const int layer = c.gameObject().Layer();
    // Layers outside 0 to 31 have no bit in the mask and pass whatever it holds; testing them
    // first also keeps the shift within the width of the integer. A mask of 5 shows layers 0 and 2
    // but not 1.
    return layer < 0 || layer > 31 || (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

Vec3 Rgb(const Color& c, float scale = 1) {
    return Vec3(c.r, c.g, c.b) * scale;
}

// Radius of a sphere around each shape's own centre that holds all of it.
float ShapeRadius(PrimitiveMesh shape) {
    // Half diagonals, rounded up so the sphere never cuts a corner: the box is sqrt(0.75) =
    // 0.86603, the cylinder sqrt(0.25 + 1) = 1.11803, the plane sqrt(50) = 7.07107. The capsule
    // would fit in 1 but shares the cylinder's value.
    switch (shape) {
        case PrimitiveMesh::Box:
            return 0.8661f;
        case PrimitiveMesh::Sphere:
            return 0.5f;
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder:
            return 1.1181f;
        case PrimitiveMesh::Plane:
            return 7.0711f;
        case PrimitiveMesh::Quad:
            return 0.7072f;
        case PrimitiveMesh::None:
            break;
    }
    return 0;
}

// The six planes of the view volume (ax + by + cz + d >= 0 inside), from the combined matrix.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // The matrix is indexed column first, so each row is gathered across the columns. Clip
        // space keeps -w <= x, y, z <= w, and each of those six inequalities is row3 plus or minus
        // another row. Depth is taken as running from -w to w, which the shadow projection follows
        // too.
        const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
            row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = row3 + row0;
        planes[1] = row3 - row0;
        planes[2] = row3 + row1;
        planes[3] = row3 - row1;
        planes[4] = row3 + row2;
        planes[5] = row3 - row2;
        // Scaled to unit normals, so that a plane's value at a point is a distance in world units
        // and can be compared with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Errs towards showing: a sphere is refused only when it lies wholly behind one plane, so one
    // just outside a corner of the volume may still pass.
    bool MayShow(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace

bool CastsShadow(const DrawItem& item) {
    // Queue and blend are both checked, because an opaque material can still be given a queue in
    // the transparent range.
    return item.castsShadow && item.queue < SceneFrame::kTransparentFrom &&
           (item.blend == BlendMode::Opaque || item.blend == BlendMode::Cutout);
}

void SortForDrawing(std::vector<DrawItem>& items) {
    // The sort is stable, so items equal in every key stay in the order they were collected.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Both items share a queue here, so one test settles the range for the pair. In queue 3000
        // depth 9 is drawn before depth 4; in queue 2000 the nearer one goes first, but only among
        // items of the same blend and texture.
        if (a.queue >= SceneFrame::kTransparentFrom) return a.depth > b.depth;
        if (a.blend != b.blend) return a.blend < b.blend;
        // Untextured surfaces first, then by texture: each change of texture is another call.
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.depth < b.depth;
    });
}

namespace {

// The look of a renderer's slot 0, applied to an item.
void TakeMaterial(MeshRenderer& r, DrawItem& item) {
    const auto m = r.SharedMaterial(0);
    // With no material in the slot the item keeps the defaults of DrawItem.
    if (!m) return;
    item.color = m->color;
    item.emission = m->emissionColor;
    item.blend = m->blendMode;
    item.queue = m->RenderQueue();
    item.cutoff = m->GetFloat("cutoff", 0.5f);
    if (m->HasFloat("_CutoffHeight")) {
        item.dissolves = true;
        item.dissolveHeight = m->GetFloat("_CutoffHeight");
        item.dissolveNoise = m->GetFloat("_NoiseStrength");
    }
}

// A wobble amount squashes and stretches the shape in time, the more the stronger.
void Wobble(MeshRenderer& r, float time, DrawItem& item) {
    const auto m = r.SharedMaterial(0);
    if (!m || !m->HasFloat("_Amp")) return;
    // The sine swings k between plus and minus 0.02 times the amount, about three times a second.
    // An amount of 5 gives 0.1 at the peak: 1.1 wide on x and z, 0.9 tall on y. The scale is
    // multiplied on the right, so it acts along the shape's own axes and leaves its position
    // alone.
    const float k = kWobblePerAmp * m->GetFloat("_Amp") * std::sin(time * kWobbleRate);
    item.model = item.model * glm::scale(Mat4(1), Vec3(1 + k, 1 - k, 1 + k));
}

float LargestScale(const Mat4& m) {
    // The first three columns are the images of the unit axes, so their lengths are the scales.
    // Taking the largest keeps a bounding sphere big enough under uneven scaling: 1, 3 and 2 give
    // 3.
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Where an item goes: the view's items, the casters out of view (null shadows: none), or nowhere.
std::vector<DrawItem>* Destination(const Vec3& centre, float radius, const Frustum& view, const Frustum* shadows,
                                   SceneFrame& frame) {
    // The view is tested first, so an item lands in one list at most; a caster that is also
    // visible stays in items with its castsShadow flag.
    if (view.MayShow(centre, radius)) return &frame.items;
    if (shadows && shadows->MayShow(centre, radius)) return &frame.shadowCasters;
    return nullptr;
}

void TakeShadowFlags(const MeshRenderer& r, DrawItem& item) {
    item.castsShadow = r.castShadows;
    item.receivesShadow = r.receiveShadows;
}

// A file's mesh: one item per primitive, culled as a whole.
void CollectFileMesh(MeshRenderer& r, const Frustum& frustum, const Frustum* shadows, const Vec3& eye,
                     const Vec3& forward, SceneFrame& frame) {
    const Mesh& mesh = *r.meshFile;
    DrawItem base;
    base.model = r.transform().LocalToWorld();
    base.meshFile = r.meshFile;
    TakeMaterial(r, base);
    TakeShadowFlags(r, base);
    if (!r.castShadows) shadows = nullptr;
    // Without a skin the sphere sits at the object's origin, so the mesh's radius has to be
    // measured from there.
    Vec3 centre = Vec3(base.model[3]);
    float radius = mesh.radius * LargestScale(base.model);
    auto* skinned = mesh.Skinned() ? dynamic_cast<SkinnedMeshRenderer*>(&r) : nullptr;
    if (skinned) {
        const std::vector<Mat4>& palette = skinned->JointPalette();
        // Each vertex is a weighted mean of its joints' images of it, so a sphere around every
        // joint's image of the bind-pose sphere holds the whole skin.
        centre = Vec3(0);
        for (const Mat4& m : palette) centre += Vec3(m[3]);
        centre /= static_cast<float>(palette.size());
        radius = 0;
        // Two joints whose images lie 2 apart, with a mesh radius of 1 and no scaling, put the
        // centre midway and give a radius of 1 + 1 = 2.
        for (const Mat4& m : palette)
            radius = std::max(radius, glm::length(Vec3(m[3]) - centre) + mesh.radius * LargestScale(m));
    }
    std::vector<DrawItem>* into = Destination(centre, radius, frustum, shadows, frame);
    if (!into) return;
    if (skinned) {
        const std::vector<Mat4>& palette = skinned->JointPalette();
        // The palette is stored once, after culling, and shared by all primitives of the mesh. Its
        // place is kept as an index because the vector may move its storage as later skins are
        // added.
        base.firstJoint = frame.joints.size();
        base.jointCount = palette.size();
        frame.joints.insert(frame.joints.end(), palette.begin(), palette.end());
    }
    base.depth = glm::dot(centre - eye, forward);
    for (const MeshPrimitive& p : mesh.primitives) {
        DrawItem item = base;
        // Points into the mesh's own list; the item's copy of meshFile keeps that mesh alive as
        // long as the item.
        item.primitive = &p;
        if (p.material >= 0) {
            const MeshMaterial& m = mesh.materials[static_cast<std::size_t>(p.material)];
            // The slot's colour tints the file's colour channel by channel: 0.5 on 0.8 gives 0.4.
            item.color = Color(item.color.r * m.baseColor.r, item.color.g * m.baseColor.g,
                               item.color.b * m.baseColor.b, item.color.a * m.baseColor.a);
            item.texture = m.baseColorTexture;
            // A blended material of the file draws blended unless the slot says otherwise.
            if (m.blended && item.blend == BlendMode::Opaque) {
                item.blend = BlendMode::Fade;
                item.queue = Material::kQueueTransparent;
            }
        }
        // Decided per primitive: out of view, a mesh's opaque parts are kept as casters while its
        // blended parts are dropped.
        if (into == &frame.items || CastsShadow(item)) into->push_back(std::move(item));
    }
}

}  // namespace

void CollectScene(World& world, SceneFrame& frame) {
    frame.items.clear();
    frame.shadowCasters.clear();
    frame.shadows = false;
    frame.particles.clear();
    frame.labels.clear();
    frame.pointLights.clear();
    frame.hasSun = false;

    const RenderSettings& settings = RenderSettingsOf(world);
    frame.settings = settings;
    frame.ambient = Rgb(settings.ambientColor, settings.ambientIntensity);

    Camera* camera = Camera::Main(world);
    frame.hasCamera = camera != nullptr;
    int mask = -1;
    if (camera) {
        frame.view = camera->ViewMatrix();
        frame.projection = camera->ProjectionMatrix();
        const Transform& t = camera->transform();
        frame.eye = t.Position();
        frame.forward = t.Forward();
        frame.right = t.Right();
        frame.up = t.Up();
        frame.background = camera->backgroundColor;
        frame.background.a = 1;
        frame.viewport = camera->rect;
        mask = camera->cullingMask;
    }
    // Distance along the view axis, not from the eye, so it is negative behind the camera.
    auto depthOf = [&](const Vec3& p) { return glm::dot(p - frame.eye, frame.forward); };

    // Lights: the strongest directional light is the sun; point and spot lights nearest the eye
    // first, as many as the shader takes.
    float sunStrength = -1;
    bool sunCasts = false;
    for (Light* light : world.FindAll<Light>()) {
        if (!light->IsActiveAndEnabled() || light->intensity <= 0) continue;
        if (light->type == LightType::Directional) {
            // Strictly stronger, so the first of equal lights stays the sun. Its shadow flag is
            // taken along with it: a weaker directional light that casts does not bring shadows
            // back.
            if (light->intensity > sunStrength) {
                sunStrength = light->intensity;
                sunCasts = light->shadows;
                frame.hasSun = true;
                frame.sunDirection = glm::normalize(light->Direction());
                frame.sunColor = Rgb(light->color, light->intensity);
            }
            continue;
        }
        PointLightData p;
        p.position = light->transform().Position();
        p.color = Rgb(light->color, light->intensity);
        p.range = std::max(0.01f, light->range);
        if (light->type == LightType::Spot) {
            p.spot = true;
            p.direction = glm::normalize(light->Direction());
            // spotAngle is the whole cone, so 60 degrees gives cos 30 = 0.866. The clamp keeps the
            // half angle below 90 degrees and the cosine above zero.
            p.cosHalfAngle = std::cos(glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f));
        }
        frame.pointLights.push_back(p);
    }
    if (frame.pointLights.size() > static_cast<size_t>(SceneFrame::kMaxPointLights)) {
        std::partial_sort(frame.pointLights.begin(), frame.pointLights.begin() + SceneFrame::kMaxPointLights,
                          frame.pointLights.end(), [&](const PointLightData& a, const PointLightData& b) {
                              // Ranks by the distance to the edge of a light's reach. A light 20
                              // away with range 15 scores 5 and beats one 8 away with range 2,
                              // which scores 6.
                              return glm::length(a.position - frame.eye) - a.range <
                                     glm::length(b.position - frame.eye) - b.range;
                          });
        frame.pointLights.resize(SceneFrame::kMaxPointLights);
    }

    // Without a camera the settings and lights are filled in, but the lists of things to draw stay
    // empty.
    if (!camera) return;

    // Shapes wholly outside the view are left out here rather than clipped away one vertex at a
    // time by the device.
    const Frustum frustum(frame.projection * frame.view);
    const float shadowDistance = std::min(QualitySettingsOf(world).shadowDistance, camera->farClipPlane);
    // Shadows need the chosen sun to cast and a distance beyond the near plane, so a quality
    // setting of 0 turns them off. The far plane caps that distance: 150 with a far plane at 100
    // becomes 100.
    frame.shadows = sunCasts && frame.hasSun && shadowDistance > camera->nearClipPlane;
    std::optional<Frustum> shadowBox;
    if (frame.shadows) {
        frame.shadowDistance = shadowDistance;
        frame.shadowView = FitShadowView(frame.eye, frame.forward, frame.right, frame.up, camera->fieldOfView,
                                         camera->Aspect(), camera->orthographic ? camera->orthographicSize : 0,
                                         camera->nearClipPlane, shadowDistance, frame.sunDirection, kShadowMapSize);
        shadowBox.emplace(frame.shadowView.viewProjection);
    }
    // Emptied before the meshes are read, since each skin takes its first joint index from the
    // current size.
    frame.joints.clear();
    for (MeshRenderer* r : world.FindAll<MeshRenderer>()) {
        if (!Visible(*r, mask)) continue;
        // Null when there are no shadows or this renderer casts none; anything out of view is then
        // dropped.
        const Frustum* casting = shadowBox && r->castShadows ? &*shadowBox : nullptr;
        if (r->meshFile) {
            CollectFileMesh(*r, frustum, casting, frame.eye, frame.forward, frame);
            continue;
        }
        if (r->mesh == PrimitiveMesh::None) continue;
        DrawItem item;
        item.mesh = r->mesh;
        item.model = r->transform().LocalToWorld();
        std::vector<DrawItem>* into = Destination(
            Vec3(item.model[3]), ShapeRadius(item.mesh) * LargestScale(item.model), frustum, casting, frame);
        if (!into) continue;
        TakeMaterial(*r, item);
        TakeShadowFlags(*r, item);
        // Whether an off-screen shape casts depends on its blend and queue, known only once the
        // material has been read.
        if (into != &frame.items && !CastsShadow(item)) continue;
        Wobble(*r, static_cast<float>(world.time().GameTime()), item);
        item.depth = depthOf(Vec3(item.model[3]));
        into->push_back(item);
    }
    SortForDrawing(frame.items);

    for (ParticleEffect* effect : world.FindAll<ParticleEffect>()) {
        if (!Visible(*effect, mask)) continue;
        for (const Particle& p : effect->Particles()) {
            // Fading out over the last fifth of a life keeps particles from popping away.
            const float left = p.lifetime > 0 ? (p.lifetime - p.age) / (0.2f * p.lifetime) : 1;
            Color c = p.color;
            c.a *= Clamp01(left);
            if (c.a <= 0.004f || p.size <= 0) continue;
            frame.particles.push_back({p.position, p.size, c, depthOf(p.position)});
        }
    }
    std::sort(frame.particles.begin(), frame.particles.end(),
              [](const ParticleQuad& a, const ParticleQuad& b) { return a.depth > b.depth; });

    for (Text3D* label : world.FindAll<Text3D>()) {
        // Labels, like particles, are filtered by layer and visibility but not tested against the
        // view volume.
        if (!Visible(*label, mask) || label->text.empty() || label->color.a <= 0) continue;
        LabelItem item;
        item.text = label->text;
        item.font = label->font;
        item.color = label->color;
        item.lineHeight = label->fontSize;
        item.alignment = label->alignment;
        const Transform& t = label->transform();
        if (label->facesCamera) {
            // Square to the camera: readable wherever it stands.
            Mat4 m(1);
            // The camera's axes replace the label's own rotation, while its position and its x and
            // y scale are kept.
            m[0] = Vec4(frame.right, 0);
            m[1] = Vec4(frame.up, 0);
            m[2] = Vec4(frame.forward, 0);
            m[3] = Vec4(t.Position(), 1);
            const Vec3 s = t.LossyScale();
            item.model = m * glm::scale(Mat4(1), Vec3(s.x, s.y, 1));
        } else {
            item.model = t.LocalToWorld();
        }
        item.depth = depthOf(t.Position());
        frame.labels.push_back(std::move(item));
    }
    std::sort(frame.labels.begin(), frame.labels.end(),
              [](const LabelItem& a, const LabelItem& b) { return a.depth > b.depth; });
}

}  // namespace engine
