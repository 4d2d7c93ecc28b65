#pragma once
// A cut scene: markers that call methods by name at given times, and spans during which
// objects are switched on. Paths are relative to the playing object ("" is the object itself).
//
//   {"duration": 4, "markers": [{"time": 1.5, "method": "Shake", "target": "Camera", "argument": 0.3}],
//    "activations": [{"target": "Confetti", "start": 2, "end": 4}]}

#include <string>
#include <vector>

#include "engine/ui/BoundCall.h"

namespace engine {

struct TimelineMarker {
    float time = 0;
    std::string method;
    BoundArgument argument;
    std::string target;
};

// The object is active from start (inclusive) to end (exclusive) and inactive outside it.
struct ActivationTrack {
    std::string target;
    float start = 0;
    float end = 0;
};

struct Timeline {
    float duration = 0;  // seconds; 0 takes the latest marker or track end
    std::vector<TimelineMarker> markers;
    std::vector<ActivationTrack> activations;

    float Length() const;
};

}  // namespace engine
