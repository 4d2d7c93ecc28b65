#pragma once
// Project-wide layer names (0..31). Content names layers; code tests layer masks.

#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void ResetToDefaults();
    template <class... Names>
    static unsigned Mask(Names... names) {
        unsigned mask = 0;
        ((mask |= Bit(NameToLayer(names))), ...);
        return mask;
    }
    static constexpr unsigned kAllLayers = 0xffffffffu;

private:
    static unsigned Bit(int layer) { return layer < 0 || layer > 31 ? 0u : (1u << layer); }
};

}  // namespace engine
