/*
 * Looks up and edits a material's named shader values and keywords, and picks a draw queue from
 * the blend mode. Floats, colours and keywords sit in unsorted vectors searched from the front, so
 * a lookup takes longer as they grow. The setters change an entry in place or append one, so edits
 * made through them add no duplicate names. The two main colours are plain fields, which the
 * colour methods reach by name before they look in the list.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_ENUM(BlendMode, "Opaque", "Cutout", "Fade", "Transparent");

ZUVO_RECORD(MaterialFloat) {
    t.Field("name", &MaterialFloat::name);
    t.Field("value", &MaterialFloat::value);
}

ZUVO_RECORD(MaterialColor) {
    t.Field("name", &MaterialColor::name);
    t.Field("value", &MaterialColor::value);
}

ZUVO_RECORD(Material) {
    t.Field("name", &Material::name);
    t.Field("shader", &Material::shader);
    t.Field("color", &Material::color);
    t.Field("emissionColor", &Material::emissionColor);
    t.Field("texture", &Material::texture);
    t.Field("blendMode", &Material::blendMode);
    t.Field("renderQueue", &Material::renderQueue);
    t.Field("floats", &Material::floats);
    t.Field("colors", &Material::colors);
    t.Field("keywords", &Material::keywords);
}

namespace {
// Works for both entry types, and for const lists, where it gives a const iterator. If content
// holds a name twice, the first entry is the one read and written.
template <class List>
auto FindNamed(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}
}  // namespace

int Material::DefaultRenderQueue(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            return kQueueOpaque;
        case BlendMode::Cutout:
            return kQueueCutout;
        case BlendMode::Fade:
        case BlendMode::Transparent:
            return kQueueTransparent;
    }
    // Reached only if mode holds a value outside the enumerators, such as one cast from an
    // integer.
    return kQueueOpaque;
}

bool Material::HasFloat(std::string_view property) const {
    return FindNamed(floats, property) != floats.end();
}

// The fallback stands in for a missing entry only: a stored 0 comes back as 0.
float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = FindNamed(floats, property);
    return it == floats.end() ? fallback : it->value;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = FindNamed(floats, property);
    if (it != floats.end())
        it->value = value;
    else
        floats.push_back({std::string(property), value});
}

bool Material::HasColor(std::string_view property) const {
    return property == "color" || property == "emissionColor" || FindNamed(colors, property) != colors.end();
}

// An entry called "color" in the colors list is never reached, because the field answers first.
Color Material::GetColor(std::string_view property, Color fallback) const {
    if (property == "color") return color;
    if (property == "emissionColor") return emissionColor;
    auto it = FindNamed(colors, property);
    return it == colors.end() ? fallback : it->value;
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == "color") {
        color = value;
    } else if (property == "emissionColor") {
        emissionColor = value;
    } else if (auto it = FindNamed(colors, property); it != colors.end()) {
        it->value = value;
    } else {
        colors.push_back({std::string(property), value});
    }
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    // Removes every equal entry, so duplicates loaded from content go too.
    std::erase_if(keywords, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

}  // namespace engine
