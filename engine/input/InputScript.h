#pragma once
// A scripted input session, read from JSON:
//
//   {"events": [
//     {"t": 0.5, "finger": "down", "id": 0, "x": 540, "y": 1400},
//     {"t": 0.6, "finger": "move", "id": 0, "x": 600, "y": 1400},
//     {"t": 0.9, "finger": "up", "id": 0},
//     {"t": 2.0, "key": "J"}, {"t": 2.1, "key": "Space", "hold": 1.5},
//     {"t": 2.5, "axis": [0.5, 0.0]},
//     {"t": 2.8, "mouse": "down", "x": 10, "y": 20}, {"t": 2.9, "mouse": "up"},
//     {"t": 3.0, "click": "Canvas/Panel/NextButton"},
//     {"t": 4.0, "app": "pause"}, {"t": 4.1, "app": "resume"}, {"t": 9.0, "app": "quit"}
//   ]}
//
// t is real (unscaled) seconds since start; times never go back. Every event has exactly one
// kind. Finger ids default to 0; x and y are needed for finger down and move and for mouse move.
// A key without "hold" is a press (down one frame, up the next). A script that breaks any rule
// is refused as a whole, with the reason as "event 3: <reason>" (index from 0). A recording also
// carries "seed": the seed of the run it was made in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/reflect/Reflect.h"

namespace engine {

enum class ScriptEventKind : std::uint8_t { Finger, Key, Axis, Click, App, Mouse };
enum class ScriptPointerAction : std::uint8_t { Down, Move, Up };
enum class ScriptAppAction : std::uint8_t { Pause, Resume, Quit };

struct ScriptEvent {
    double t = 0;
    ScriptEventKind kind = ScriptEventKind::Finger;
    ScriptPointerAction pointer = ScriptPointerAction::Down;  // finger and mouse
    int id = 0;                                               // finger
    bool hasPosition = false;
    Vec2 position{0, 0};
    std::string text;  // key name or object path to click
    double hold = 0;   // key: seconds held down; 0 means a press
    Vec2 axis{0, 0};
    ScriptAppAction app = ScriptAppAction::Pause;
};

class InputScript {
public:
    InputScript() = default;
    explicit InputScript(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    // Null with error set when the script is malformed; nothing is thrown.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<InputScript> FromJson(const Json& json, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<ScriptEvent>& Events() const { return events_; }
    // The random seed of the run that was recorded ("seed" in the file), so a replay draws the
    // same; unset for hand-written scripts.
    std::optional<unsigned long long> seed;
    // When the last event, or the last key hold, is over (0 for an empty script).
    double Duration() const;
    // The same script as JSON, accepted by FromJson.
    Json ToJson() const;

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace engine
