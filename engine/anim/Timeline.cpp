/*
 * Works out how long a timeline lasts and registers the fields of timelines, markers and
 * activation tracks under the names they have in content.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace engine {

float Timeline::Length() const {
    // With a duration of 0, markers at 1.5 and 3 and a track ending at 4 give 4. An empty timeline
    // gives 0.
    if (duration > 0) return duration;
    float last = 0;
    for (const auto& m : markers) last = std::max(last, m.time);
    for (const auto& a : activations) last = std::max(last, a.end);
    return last;
}

ZUVO_RECORD(TimelineMarker) {
    t.Field("time", &TimelineMarker::time);
    t.Field("method", &TimelineMarker::method);
    t.Field("argument", &TimelineMarker::argument);
    t.Field("target", &TimelineMarker::target);
}

ZUVO_RECORD(ActivationTrack) {
    t.Field("target", &ActivationTrack::target);
    t.Field("start", &ActivationTrack::start);
    t.Field("end", &ActivationTrack::end);
}

ZUVO_RECORD(Timeline) {
    t.Field("duration", &Timeline::duration);
    t.Field("markers", &Timeline::markers);
    t.Field("activations", &Timeline::activations);
}

}  // namespace engine
