/*
 * Switches a material between blend modes by rewriting its blend factors, depth write, keyword and
 * queue together. Started takes the renderer's material, and MakeFade and MakeOpaque reconfigure
 * that one object and hand it back to the renderer; until it is held, both do nothing.
 */
#include "game/effects/ChangeRenderingMode.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"

namespace game {

ZUVO_COMPONENT(ChangeRenderingMode, engine::Component) {
    t.Method("MakeFade", &ChangeRenderingMode::MakeFade);
    t.Method("MakeOpaque", &ChangeRenderingMode::MakeOpaque);
}

namespace {

constexpr float kOne = 1, kZero = 0, kSrcAlpha = 5, kOneMinusSrcAlpha = 10;

struct ModeValues {
    float src, dst, zWrite;
    const char* keyword;  // null: none
    int queue;
};

// Fade weights the source by its alpha, so at alpha 0.25 a quarter of it mixes with three quarters
// of the background. Transparent adds the source in full, as premultiplied colour needs. Both
// leave depth unwritten.
ModeValues ValuesOf(engine::BlendMode mode) {
    switch (mode) {
        case engine::BlendMode::Cutout: return {kOne, kZero, 1, "_ALPHATEST_ON", 2450};
        case engine::BlendMode::Fade: return {kSrcAlpha, kOneMinusSrcAlpha, 0, "_ALPHABLEND_ON", 3000};
        case engine::BlendMode::Transparent: return {kOne, kOneMinusSrcAlpha, 0, "_ALPHAPREMULTIPLY_ON", 3000};
        case engine::BlendMode::Opaque: break;
    }
    // Opaque ends up here: the source replaces the background, depth is written and no keyword is
    // set.
    return {kOne, kZero, 1, nullptr, -1};
}

}  // namespace

void ChangeRenderingMode::SetupMaterialWithBlendMode(engine::Material& material, engine::BlendMode mode) {
    const ModeValues v = ValuesOf(mode);
    material.SetBlendMode(mode);
    material.SetFloat("_SrcBlend", v.src);
    material.SetFloat("_DstBlend", v.dst);
    material.SetFloat("_ZWrite", v.zWrite);
    // All three keywords go off first, or one from the earlier mode would stay on beside the new
    // one.
    for (const char* keyword : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"})
        material.DisableKeyword(keyword);
    if (v.keyword) material.EnableKeyword(v.keyword);
    material.renderQueue = v.queue;
}

void ChangeRenderingMode::Started() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) _mat = renderer->material();
}

void ChangeRenderingMode::MakeFade() {
    if (!_mat) return;
    SetupMaterialWithBlendMode(*_mat, engine::BlendMode::Fade);
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(_mat);
}

void ChangeRenderingMode::MakeOpaque() {
    if (!_mat) return;
    SetupMaterialWithBlendMode(*_mat, engine::BlendMode::Opaque);
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(_mat);
}

}  // namespace game
