#pragma once
// How a surface looks: colours, a texture, named values for its shader, shader keywords, a
// blend mode and the queue it draws in. A record, so content can keep shared materials as
// assets ({"record": "Material", "fields": {...}}) and renderers can copy them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

enum class BlendMode { Opaque, Cutout, Fade, Transparent };

struct MaterialFloat {
    std::string name;
    float value = 0;
};

struct MaterialColor {
    std::string name;
    Color value;
};

struct Material {
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueCutout = 2450;
    static constexpr int kQueueTransparent = 3000;

    std::string name;
    std::string shader;  // empty: the default lit shader
    Color color = Color::White();
    Color emissionColor = Color::Black();
    std::string texture;  // texture name, empty for none
    BlendMode blendMode = BlendMode::Opaque;
    int renderQueue = -1;  // -1: the blend mode's own queue
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;
    std::vector<std::string> keywords;

    static int DefaultRenderQueue(BlendMode mode);
    int RenderQueue() const { return renderQueue >= 0 ? renderQueue : DefaultRenderQueue(blendMode); }
    // Changing the blend mode moves the material back to that mode's queue.
    void SetBlendMode(BlendMode mode) {
        blendMode = mode;
        renderQueue = -1;
    }

    bool HasFloat(std::string_view property) const;
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetFloat(std::string_view property, float value);
    // "color" and "emissionColor" name the two main colours; other names live in colors.
    bool HasColor(std::string_view property) const;
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    void SetColor(std::string_view property, const Color& value);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
};

}  // namespace engine
