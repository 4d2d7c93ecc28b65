/*
 * Maps layer numbers 0 to 31 to names in one table shared by the whole program, built with
 * defaults on first use.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32> DefaultNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = DefaultNames();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // slot 3 by default.
    if (name.empty()) return -1;
    const auto& names = Names();
    // With duplicate names the lowest number wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer > 31) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::ResetToDefaults() { Names() = DefaultNames(); }

}  // namespace engine
