/*
 * Samples keyframed curves, works out how long a clip lasts and defines the JSON form of clips. A
 * key has its own codec, which accepts several short forms, while the records at the end name the
 * fields of curves, events and clips. Clips kept in files come through one process-wide finder,
 * which has to be registered before FindFileClip can return any.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

// Keys must be in rising time order, as the search is binary. Times outside them hold the first or
// last value, which also leaves a key on both sides for the search. With value 0 at time 0 and 10
// at time 2, time 0.5 gives u = 0.25 and so 2.5.
Vec3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return Vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    // Blending would turn an Active pair of 1 and 0 into fractions, so the earlier key holds until
    // the next one's time.
    if (step || property == CurveProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float u = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = 0;
    for (const auto& c : curves)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    for (const auto& e : events) last = std::max(last, e.time);
    return last;
}

namespace {

FileClipFinder& FileClips() {
    // Made on first use, so a finder can be registered from another file's static set-up whatever
    // the order.
    static FileClipFinder finder;
    return finder;
}

}  // namespace

void RegisterFileClipFinder(FileClipFinder finder) {
    FileClips() = std::move(finder);
}

bool NamesFileClip(std::string_view name) {
    return name.find('#') != std::string_view::npos;
}

std::shared_ptr<const AnimationClip> FindFileClip(World& world, std::string_view name, std::string* error) {
    if (!FileClips()) {
        if (error) *error = "no reader of clip files is built in";
        return nullptr;
    }
    return FileClips()(world, name, error);
}

namespace {

Vec3 ReadKeyValue(const Json& v) {
    if (v.is_boolean()) return Vec3(v.get<bool>() ? 1.0f : 0.0f, 0, 0);
    if (v.is_number()) return Vec3(detail::ReadNumber(v), 0, 0);
    return detail::ReadVec<3>(v);
}

}  // namespace

void FieldCodec<AnimationKey>::Read(AnimationKey& out, const Json& v, ReadContext&) {
    if (v.is_array()) {
        // [t, v] or [t, x, y, z]
        if (v.size() == 2) {
            // The second element may be a boolean, a number or a vector: [0.5, true] reads as time
            // 0.5 and value (1, 0, 0).
            out.time = detail::ReadNumber(v[0]);
            out.value = ReadKeyValue(v[1]);
            return;
        }
        if (v.size() == 4) {
            out.time = detail::ReadNumber(v[0]);
            out.value = Vec3(detail::ReadNumber(v[1]), detail::ReadNumber(v[2]), detail::ReadNumber(v[3]));
            return;
        }
        detail::ThrowKind("[time, value] or [time, x, y, z]", v);
    }
    if (!v.is_object() || !v.contains("time") || !v.contains("value"))
        detail::ThrowKind("{\"time\": t, \"value\": v}", v);
    out.time = detail::ReadNumber(v["time"]);
    out.value = ReadKeyValue(v["value"]);
}

// Writes the object form with the full vector, so a key read from a short form does not keep it.
Json FieldCodec<AnimationKey>::Write(const AnimationKey& in, WriteContext&) {
    Json o = Json::object();
    o["time"] = in.time;
    o["value"] = detail::WriteVec<3>(in.value);
    return o;
}

ZUVO_ENUM(CurveProperty, "Position", "Rotation", "Scale", "Active", "Float");

ZUVO_RECORD(AnimationCurve) {
    t.Field("path", &AnimationCurve::path);
    t.Field("property", &AnimationCurve::property);
    t.Field("name", &AnimationCurve::name);
    t.Field("step", &AnimationCurve::step);
    t.Field("keys", &AnimationCurve::keys);
}

ZUVO_RECORD(AnimationEvent) {
    t.Field("time", &AnimationEvent::time);
    t.Field("method", &AnimationEvent::method);
    t.Field("argument", &AnimationEvent::argument);
}

ZUVO_RECORD(AnimationClip) {
    t.Field("name", &AnimationClip::name);
    // Zero or less leaves it to Length() to work the duration out.
    t.Field("length", &AnimationClip::length);
    t.Field("loop", &AnimationClip::loop);
    t.Field("curves", &AnimationClip::curves);
    t.Field("events", &AnimationClip::events);
}

}  // namespace engine
