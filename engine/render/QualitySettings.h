#pragma once
// Quality levels a player or the device picks from, by index. Choosing a level applies its
// values to the current ones, which code may still change one by one afterwards.

#include <string>
#include <vector>

namespace engine {

class World;

struct QualityLevel {
    std::string name;
    float shadowDistance = 50;
    int textureLimit = 0;  // 0 full-size textures, 1 half, 2 quarter, 3 eighth
    int antiAliasing = 0;  // samples: 0, 2, 4 or 8
};

class QualitySettings {
public:
    QualitySettings();

    const std::vector<QualityLevel>& Levels() const { return levels_; }
    // Replaces the levels (at least one is kept) and applies the current one again.
    void SetLevels(std::vector<QualityLevel> levels);
    std::vector<std::string> Names() const;

    int Level() const { return level_; }
    const QualityLevel& CurrentLevel() const { return levels_[level_]; }
    // Picks a level (clamped to the ones there are); with apply, its values become current.
    void SetLevel(int index, bool apply = true);
    void IncreaseLevel(bool apply = true) { SetLevel(level_ + 1, apply); }
    void DecreaseLevel(bool apply = true) { SetLevel(level_ - 1, apply); }
    // Copies the current level's values into the current settings, brought into range.
    void Apply();

    // Current values.
    float shadowDistance = 50;
    int textureLimit = 0;
    int antiAliasing = 0;

private:
    std::vector<QualityLevel> levels_;
    int level_ = 0;
};

// The world's quality settings, made with the default levels on first use.
QualitySettings& QualitySettingsOf(World& world);

}  // namespace engine
