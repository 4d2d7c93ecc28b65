#include "engine/prefs/FloatText.h"

#include <charconv>
#include <cmath>

namespace engine {

double ShortestDouble(float f) {
    if (!std::isfinite(f)) return f;
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, f);
    if (written.ec != std::errc()) return f;
    double d = 0;
    if (std::from_chars(text, written.ptr, d).ec != std::errc()) return f;
    // Decimal -> double -> float rounds twice; keep the exact widening if that ever lands elsewhere.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

}  // namespace engine
