/*
 * Each feedback call fills a HapticRequest and passes it to Submit, which drops it while haptics
 * are off and otherwise counts it, records it and plays it on the output, if one is attached.
 */
#include "engine/services/Haptics.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_ENUM(HapticPreset, "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
          "HeavyImpact", "RigidImpact", "SoftImpact", "None");

namespace {
// NaN reads as 0 rather than reaching a device.
float Unit(float v) {
    // NaN fails the first comparison and so gives 0; 1.7 gives 1 and -0.2 gives 0.
    return v > 0 ? (v < 1 ? v : 1) : 0;
}
}  // namespace

void Haptics::Preset(HapticPreset preset) {
    if (preset == HapticPreset::None) return;
    HapticRequest r;
    r.kind = HapticRequest::Kind::Preset;
    r.preset = preset;
    Submit(r);
}

void Haptics::Transient(float intensity, float sharpness) {
    HapticRequest r;
    r.kind = HapticRequest::Kind::Transient;
    r.intensity = Unit(intensity);
    r.sharpness = Unit(sharpness);
    Submit(r);
}

void Haptics::Continuous(float intensity, float sharpness, float durationSeconds) {
    HapticRequest r;
    r.kind = HapticRequest::Kind::Continuous;
    r.intensity = Unit(intensity);
    r.sharpness = Unit(sharpness);
    r.durationSeconds = durationSeconds > 0 ? durationSeconds : 0;
    Submit(r);
}

void Haptics::Stop() {
    HapticRequest r;
    r.kind = HapticRequest::Kind::Stop;
    Submit(r);
}

void Haptics::SetEnabled(bool enabled) {
    // Only a change from on to off sends this stop. It goes straight to the output, so it is
    // neither counted nor recorded.
    if (enabled_ && !enabled && output_) {
        HapticRequest stop;
        stop.kind = HapticRequest::Kind::Stop;
        output_->Play(stop);
    }
    enabled_ = enabled;
}

void Haptics::Submit(const HapticRequest& request) {
    if (!enabled_) return;
    ++accepted_;
    // With 128 requests kept, the oldest makes room for the new one; accepted_ still counts both.
    if (requests_.size() >= kHistory) requests_.erase(requests_.begin());
    requests_.push_back(request);
    if (output_) output_->Play(request);
}

}  // namespace engine
