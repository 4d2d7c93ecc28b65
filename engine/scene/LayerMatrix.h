#pragma once
// Which layers' colliders may meet, project-wide: every pair meets unless content says it
// never does. The physics world asks it for contacts, triggers and the simulation; ray casts
// keep their own layer masks.

#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    static bool Meet(int a, int b) { return (MaskOf(a) & Bit(b)) != 0; }
    // The layers that meet this one (every layer for one outside 0..31).
    static unsigned MaskOf(int layer);
    static void SetMeet(int a, int b, bool meet);
    static void ResetToDefaults();
    // Changes whenever a pair changes, so a physics world knows to filter its pairs again.
    static std::uint64_t Version();

private:
    static unsigned Bit(int layer) { return layer < 0 || layer > 31 ? ~0u : (1u << layer); }
};

}  // namespace engine
