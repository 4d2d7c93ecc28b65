#pragma once
// Stand-in for the device's haptic engine: keeps the latest requests it accepts (a bounded
// history, so a long run does not grow it) and passes each on to an output when one is attached.
// A global switch (the player's vibration setting) drops requests.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/services/HapticsOutput.h"

namespace engine {

// Ready-made feedback patterns, by the names content uses.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

struct HapticRequest {
    enum class Kind { Preset, Transient, Continuous, Stop };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::None;  // Preset only
    float intensity = 0;                       // 0..1; Transient and Continuous
    float sharpness = 0;                       // 0..1; Transient and Continuous
    float durationSeconds = 0;                 // Continuous only
    bool operator==(const HapticRequest&) const = default;
};

class Haptics {
public:
    // Preset(None) asks for nothing and is not recorded.
    void Preset(HapticPreset preset);
    // One short tap. Intensity and sharpness are clamped to 0..1.
    void Transient(float intensity, float sharpness);
    // A buzz lasting durationSeconds (negative or NaN counts as 0).
    void Continuous(float intensity, float sharpness, float durationSeconds);
    // Ends a running continuous buzz.
    void Stop();

    // Turning haptics off stops what the output is playing; while off, requests are dropped.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    // How many of the latest requests are kept; older ones are forgotten, oldest first.
    static constexpr std::size_t kHistory = 128;
    // The kept requests, oldest first.
    const std::vector<HapticRequest>& Requests() const { return requests_; }
    // Every request accepted since the start, also those no longer kept.
    std::size_t RequestCount() const { return accepted_; }
    void ClearRequests() { requests_.clear(); }

    void SetOutput(std::shared_ptr<HapticsOutput> output) { output_ = std::move(output); }
    HapticsOutput* Output() const { return output_.get(); }

private:
    void Submit(const HapticRequest& request);

    bool enabled_ = true;
    std::vector<HapticRequest> requests_;
    std::size_t accepted_ = 0;
    std::shared_ptr<HapticsOutput> output_;
};

}  // namespace engine
