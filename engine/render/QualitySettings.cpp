/*
 * Keeps a list of quality levels and copies the chosen one's values, brought into range, into the
 * public current values. An empty list is replaced by the defaults and the index is clamped on
 * every change, so Apply can index the list without a check of its own.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_RECORD(QualityLevel) {
    t.Field("name", &QualityLevel::name);
    t.Field("shadowDistance", &QualityLevel::shadowDistance);
    t.Field("textureLimit", &QualityLevel::textureLimit);
    t.Field("antiAliasing", &QualityLevel::antiAliasing);
}

namespace {
std::vector<QualityLevel> DefaultLevels() {
    return {
        {"Low", 15, 2, 0},
        {"Medium", 30, 1, 0},
        {"High", 50, 0, 2},
        {"Ultra", 100, 0, 4},
    };
}

// The largest supported sample count not above the asked one.
int SupportedSamples(int samples) {
    // Tried from the top: 16 gives 8, 5 gives 4, and anything below 2 falls through to 0.
    for (int s : {8, 4, 2})
        if (samples >= s) return s;
    return 0;
}
}  // namespace

// levels_ is declared before level_, so its size is known here: 4 - 2 = 2 starts on "High".
QualitySettings::QualitySettings() : levels_(DefaultLevels()), level_(static_cast<int>(levels_.size()) - 2) {
    Apply();
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    levels_ = levels.empty() ? DefaultLevels() : std::move(levels);
    // The index is kept, not the name: with level 3 chosen, a new list of two levels leaves level
    // 1.
    level_ = std::clamp(level_, 0, static_cast<int>(levels_.size()) - 1);
    Apply();
}

std::vector<std::string> QualitySettings::Names() const {
    std::vector<std::string> out;
    for (const auto& l : levels_) out.push_back(l.name);
    return out;
}

void QualitySettings::SetLevel(int index, bool apply) {
    level_ = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
    // Without apply, Level() already reports the new index while the current values stay as they
    // were.
    if (apply) Apply();
}

void QualitySettings::Apply() {
    const QualityLevel& l = levels_[level_];
    shadowDistance = std::max(0.0f, l.shadowDistance);
    textureLimit = std::clamp(l.textureLimit, 0, 3);
    antiAliasing = SupportedSamples(l.antiAliasing);
}

}  // namespace engine
