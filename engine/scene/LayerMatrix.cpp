/*
 * Keeps one program-wide table with a 32-bit mask per layer, where bit b of row a says that the
 * two layers meet, plus a counter that rises only when a call really changes the table.
 */
#include "engine/scene/LayerMatrix.h"

#include <array>
#include <cstddef>

namespace engine {

namespace {
struct Matrix {
    std::array<unsigned, 32> meets;
    std::uint64_t version = 0;
    Matrix() { meets.fill(~0u); }
};
Matrix& Current() {
    static Matrix matrix;
    return matrix;
}
bool InRange(int layer) {
    return layer >= 0 && layer <= 31;
}
}  // namespace

unsigned LayerMatrix::MaskOf(int layer) {
    return InRange(layer) ? Current().meets[static_cast<std::size_t>(layer)] : ~0u;
}

// Both halves of the pair are written, so the table stays symmetric: SetMeet(2, 5, false) clears
// bit 5 of row 2 and bit 2 of row 5 and raises the version once. Repeating it leaves the version
// alone.
void LayerMatrix::SetMeet(int a, int b, bool meet) {
    if (!InRange(a) || !InRange(b)) return;
    Matrix& m = Current();
    unsigned& ab = m.meets[static_cast<std::size_t>(a)];
    unsigned& ba = m.meets[static_cast<std::size_t>(b)];
    const unsigned oldAb = ab, oldBa = ba;
    if (meet) {
        ab |= 1u << b;
        ba |= 1u << a;
    } else {
        ab &= ~(1u << b);
        ba &= ~(1u << a);
    }
    if (ab != oldAb || ba != oldBa) ++m.version;
}

void LayerMatrix::ResetToDefaults() {
    Matrix& m = Current();
    for (unsigned mask : m.meets)
        if (mask != ~0u) {
            m.meets.fill(~0u);
            ++m.version;
            return;
        }
}

std::uint64_t LayerMatrix::Version() {
    return Current().version;
}

}  // namespace engine
