/*
 * Turns the JSON text of a scripted input session into a checked, time-ordered list of events, and
 * writes such a list back as JSON. Loading goes from file to text to JSON to events, and a stage
 * that fails hands its reason up in an error string, to which the outer stages add context. Events
 * are read in order against one shared record of what is pressed and the latest time, so whether
 * an event is valid depends on those before it. The first bad event refuses the whole script.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/SafeRead.h"
#include "engine/content/Utf8.h"
#include "engine/input/KeyNames.h"

namespace engine {

namespace {

// 64 shifted left by 20 is 67108864 bytes (64 MiB), the limit Load hands to ReadRegularFile.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// Thrown by ReadEvent and its helpers and caught in FromJson, which puts the event index in front.
// Code that calls these helpers from elsewhere in this file needs its own catch, because the
// public functions promise not to throw.
struct ScriptError {
    std::string message;
};

// The order must match ScriptEventKind, because ReadEvent casts the index found here straight to
// the enum: "axis" is at index 2 and Axis is 2. A new kind goes at the same place in both.
constexpr const char* kKinds[] = {"finger", "key", "axis", "click", "app", "mouse"};

// Renders a value for an error message. The replace handler matters: with the default one, dump
// would throw on invalid UTF-8 while the real problem is being reported. Long values are shortened
// with a limit of 40.
std::string Shown(const Json& v) {
    return ShortenUtf8(v.dump(-1, ' ', false, Json::error_handler_t::replace), 40);
}

// Members each kind may carry besides "t" and its own kind name.
bool AllowedMember(ScriptEventKind kind, const std::string& key) {
    // "comment" is accepted for every kind and then ignored, so ToJson does not write it back.
    if (key == "t" || key == "comment") return true;
    switch (kind) {
        case ScriptEventKind::Finger:
            return key == "finger" || key == "id" || key == "x" || key == "y";
        case ScriptEventKind::Key:
            return key == "key" || key == "hold";
        case ScriptEventKind::Axis:
            return key == "axis";
        case ScriptEventKind::Click:
            return key == "click";
        case ScriptEventKind::App:
            return key == "app";
        case ScriptEventKind::Mouse:
            return key == "mouse" || key == "x" || key == "y";
    }
    return false;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

double Number(const Json& e, const char* name) {
    // at() throws a Json exception when the member is missing, which FromJson also turns into an
    // error. Numbers in quotes and booleans are refused, not converted.
    const Json& v = e.at(name);
    if (!v.is_number()) throw ScriptError{Quoted(name) + " must be a number, got " + Shown(v)};
    return v.get<double>();
}

std::string Text(const Json& e, const char* name) {
    const Json& v = e.at(name);
    if (!v.is_string()) throw ScriptError{Quoted(name) + " must be a text, got " + Shown(v)};
    return v.get<std::string>();
}

// Reads x and y: both or neither; required when asked.
void ReadPosition(const Json& e, ScriptEvent& out, bool required, const char* what) {
    const bool hasX = e.contains("x"), hasY = e.contains("y");
    // A lone coordinate is an error even where the position is optional, such as on a finger up.
    if (hasX != hasY) throw ScriptError{std::string(what) + " needs both \"x\" and \"y\""};
    if (!hasX) {
        if (required) throw ScriptError{std::string(what) + " needs \"x\" and \"y\""};
        return;
    }
    out.position = Vec2(static_cast<float>(Number(e, "x")), static_cast<float>(Number(e, "y")));
    // Set only when both values were read, so the player can tell "no position given" from a
    // position of 0,0.
    out.hasPosition = true;
}

ScriptPointerAction PointerAction(const std::string& value, const char* kind, bool allowMove) {
    if (value == "down") return ScriptPointerAction::Down;
    if (value == "up") return ScriptPointerAction::Up;
    if (value == "move" && allowMove) return ScriptPointerAction::Move;
    throw ScriptError{"unknown " + std::string(kind) + " action " + Quoted(value) + " (down, move or up)"};
}

// What one event leaves behind for the checks on the next. FromJson makes a fresh one for each
// script, so nothing counts as pressed at the start and the first t is compared with 0.
struct PlayState {
    std::set<int> fingersDown;
    bool mouseDown = false;
    double lastT = 0;
};

// Checks run from general to specific: object, exactly one kind, allowed members, time, then the
// members of that kind. The later steps lean on the earlier ones; for example, e["axis"] is read
// without a check because finding the kind proved that it exists.
ScriptEvent ReadEvent(const Json& e, PlayState& state) {
    if (!e.is_object()) throw ScriptError{"not an object: " + Shown(e)};
    std::vector<std::string> kinds;
    for (const char* k : kKinds)
        if (e.contains(k)) kinds.emplace_back(k);
    if (kinds.empty()) throw ScriptError{"no event kind (finger, key, axis, click, app or mouse)"};
    if (kinds.size() > 1) throw ScriptError{"more than one kind: " + kinds[0] + " and " + kinds[1]};

    ScriptEvent out;
    const std::string& kind = kinds[0];
    // The distance from the start of kKinds is the enum value: "key" is at index 1, which is
    // ScriptEventKind::Key.
    out.kind = static_cast<ScriptEventKind>(std::find(std::begin(kKinds), std::end(kKinds), kind) -
                                            std::begin(kKinds));
    // Refusing unknown members turns a typo into an error. A key event with "hodl" would otherwise
    // load as a plain press.
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!AllowedMember(out.kind, it.key()))
            throw ScriptError{"unknown member " + Quoted(it.key()) + (kind == "app" ? " for an " : " for a ") + kind +
                              " event"};

    if (!e.contains("t")) throw ScriptError{"no time \"t\""};
    out.t = Number(e, "t");
    if (out.t < 0) throw ScriptError{"\"t\" must be 0 or more, got " + Shown(e["t"])};
    // Equal times are allowed, and such events keep their script order. After an event at 2.0,
    // another at 2.0 passes and one at 1.9 is refused.
    if (out.t < state.lastT)
        throw ScriptError{"\"t\" " + Shown(e["t"]) + " is before the previous event's " +
                          Json(state.lastT).dump()};
    state.lastT = out.t;

    switch (out.kind) {
        case ScriptEventKind::Finger: {
            out.pointer = PointerAction(Text(e, "finger"), "finger", true);
            if (e.contains("id")) {
                const Json& id = e["id"];
                // The type test comes first, so 1.0 is refused as a float before its value is
                // looked at. The upper limit of 1000000 keeps the later conversion to int in
                // range.
                if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000000)
                    throw ScriptError{"\"id\" must be a whole number 0 or more, got " + Shown(id)};
                out.id = id.get<int>();
            }
            // A finger up may leave out its position; InputScriptSource then releases the finger
            // without one.
            ReadPosition(e, out, out.pointer != ScriptPointerAction::Up, "a finger down or move");
            // Each id must go down, move any number of times, then go up. Down twice, or a move or
            // up without a down, is refused. After an up the same id may go down again. A finger
            // still down at the end of the script is accepted.
            const bool down = state.fingersDown.count(out.id) > 0;
            if (out.pointer == ScriptPointerAction::Down) {
                if (down) throw ScriptError{"finger " + std::to_string(out.id) + " is already down"};
                state.fingersDown.insert(out.id);
            } else {
                if (!down) throw ScriptError{"finger " + std::to_string(out.id) + " is not down"};
                if (out.pointer == ScriptPointerAction::Up) state.fingersDown.erase(out.id);
            }
            break;
        }
        case ScriptEventKind::Mouse: {
            out.pointer = PointerAction(Text(e, "mouse"), "mouse", true);
            // Only a move needs a position, and it is valid with the button up or down, so the
            // checks below cover just down and up.
            ReadPosition(e, out, out.pointer == ScriptPointerAction::Move, "a mouse move");
            if (out.pointer == ScriptPointerAction::Down) {
                if (state.mouseDown) throw ScriptError{"the mouse button is already down"};
                state.mouseDown = true;
            } else if (out.pointer == ScriptPointerAction::Up) {
                if (!state.mouseDown) throw ScriptError{"the mouse button is not down"};
                state.mouseDown = false;
            }
            break;
        }
        case ScriptEventKind::Key: {
            out.text = Text(e, "key");
            if (!IsKnownKey(out.text)) throw ScriptError{"unknown key " + Quoted(out.text)};
            if (e.contains("hold")) {
                // A hold of 0 gives the same event as no "hold" at all: a plain press.
                out.hold = Number(e, "hold");
                if (out.hold < 0) throw ScriptError{"\"hold\" must be 0 or more seconds"};
            }
            break;
        }
        case ScriptEventKind::Axis: {
            const Json& a = e["axis"];
            if (!a.is_array() || a.size() != 2 || !a[0].is_number() || !a[1].is_number())
                throw ScriptError{"\"axis\" must be [horizontal, vertical], got " + Shown(a)};
            out.axis = Vec2(a[0].get<float>(), a[1].get<float>());
            // Both ends are included, so [1, -1] passes. Each value is checked alone; the length
            // of the pair is not limited.
            if (std::abs(out.axis.x) > 1 || std::abs(out.axis.y) > 1)
                throw ScriptError{"\"axis\" values must be within -1..1, got " + Shown(a)};
            break;
        }
        case ScriptEventKind::Click: {
            // Only an empty path is refused here. Whether an object stands at that path is found
            // out when the click is played.
            out.text = Text(e, "click");
            if (out.text.empty()) throw ScriptError{"\"click\" needs an object path"};
            break;
        }
        case ScriptEventKind::App: {
            const std::string app = Text(e, "app");
            if (app == "pause")
                out.app = ScriptAppAction::Pause;
            else if (app == "resume")
                out.app = ScriptAppAction::Resume;
            else if (app == "quit")
                out.app = ScriptAppAction::Quit;
            else
                throw ScriptError{"unknown app event " + Quoted(app) + " (pause, resume or quit)"};
            break;
        }
    }
    return out;
}

}  // namespace

std::optional<InputScript> InputScript::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("events") || !json["events"].is_array()) {
        error = "an input script is an object with an \"events\" array";
        return std::nullopt;
    }
    const Json& list = json["events"];
    std::vector<ScriptEvent> events;
    events.reserve(list.size());
    // Shared by all events of this script, and therefore declared outside the loop.
    PlayState state;
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            events.push_back(ReadEvent(list[i], state));
        } catch (const ScriptError& e) {
            error = "event " + std::to_string(i) + ": " + e.message;
            return std::nullopt;
        } catch (const Json::exception& e) {
            // Catches what the JSON library throws itself, such as from at() or get(), so that no
            // exception leaves this function.
            error = "event " + std::to_string(i) + ": " + e.what();
            return std::nullopt;
        }
    }
    InputScript script(std::move(events));
    if (json.contains("seed")) {
        const Json& seed = json["seed"];
        // The JSON parser stores whole literals without a minus sign as unsigned, so 5 passes
        // while -1 and 5.0 do not. A Json built in code from a signed int counts as signed and is
        // refused too.
        if (!seed.is_number_unsigned()) {
            error = "\"seed\" must be a whole number 0 or more, got " + Shown(seed);
            return std::nullopt;
        }
        script.seed = seed.get<unsigned long long>();
    }
    return script;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    auto json = ParseJsonSafely<Json>(text, &error);
    if (!json) {
        error = "not valid JSON: " + error;
        return std::nullopt;
    }
    return FromJson(*json, error);
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    auto text = ReadRegularFile(path, kMaxScriptBytes, &error);
    if (!text) {
        error = "cannot read input script: " + error;
        return std::nullopt;
    }
    auto script = Parse(*text, error);
    // Messages gather context on the way out, giving "<path>: event 3: <reason>" for a bad event.
    if (!script) error = path + ": " + error;
    return script;
}

double InputScript::Duration() const {
    double end = 0;
    // The latest end need not belong to the last event. A key at 2.1 held for 1.5 ends at 3.6,
    // after a click at 3.0. For events read from JSON, hold stays 0 on the other kinds and adds
    // nothing.
    for (const auto& e : events_) end = std::max(end, e.t + e.hold);
    return end;
}

Json InputScript::ToJson() const {
    // Indexed by the enum values, so these two tables must keep the order of ScriptPointerAction
    // and ScriptAppAction.
    static const char* pointerNames[] = {"down", "move", "up"};
    static const char* appNames[] = {"pause", "resume", "quit"};
    Json list = Json::array();
    for (const auto& e : events_) {
        Json j;
        j["t"] = e.t;
        switch (e.kind) {
            case ScriptEventKind::Finger:
                j["finger"] = pointerNames[static_cast<int>(e.pointer)];
                j["id"] = e.id;
                break;
            case ScriptEventKind::Mouse:
                j["mouse"] = pointerNames[static_cast<int>(e.pointer)];
                break;
            case ScriptEventKind::Key:
                j["key"] = e.text;
                // Left out when 0, which reads back as the same plain press.
                if (e.hold > 0) j["hold"] = e.hold;
                break;
            case ScriptEventKind::Axis:
                j["axis"] = Json::array({e.axis.x, e.axis.y});
                break;
            case ScriptEventKind::Click:
                j["click"] = e.text;
                break;
            case ScriptEventKind::App:
                j["app"] = appNames[static_cast<int>(e.app)];
                break;
        }
        // Only these two kinds may carry x and y; on another kind AllowedMember would refuse them
        // when the script is read back.
        if (e.hasPosition && (e.kind == ScriptEventKind::Finger || e.kind == ScriptEventKind::Mouse)) {
            j["x"] = e.position.x;
            j["y"] = e.position.y;
        }
        list.push_back(std::move(j));
    }
    Json out = Json::object();
    if (seed) out["seed"] = *seed;
    out["events"] = std::move(list);
    return out;
}

}  // namespace engine
