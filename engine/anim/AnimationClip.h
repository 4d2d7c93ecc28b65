#pragma once
// A clip: curves keyed over time that move, turn, scale, show/hide or fade objects under an
// animator, plus events that call methods by name at given times. Content:
//
//   {"record": "AnimationClip", "fields": {"name": "Punch", "length": 0.6, "loop": false,
//     "curves": [
//       {"path": "Arm", "property": "Rotation", "keys": [[0, 0, 0, 0], [0.3, 90, 0, 0]]},
//       {"path": "", "property": "Float", "name": "CanvasGroup.alpha",
//        "keys": [{"time": 0, "value": 0}, {"time": 0.6, "value": 1}]},
//       {"path": "Fx", "property": "Active", "keys": [[0, false], [0.3, true]]}],
//     "events": [{"time": 0.3, "method": "Hit", "argument": 2}]}}
//
// A key is {"time": t, "value": v} or [t, v] / [t, x, y, z]; v is a number, true/false or
// [x, y, z]. Rotation keys are Euler degrees, interpolated as angles (so 0 -> 360 spins once).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/BoundCall.h"

namespace engine {

enum class CurveProperty {
    Position,  // local position
    Rotation,  // local Euler degrees
    Scale,     // local scale
    Active,    // the object's own active flag (value >= 0.5 is active; always stepped)
    Float,     // a named float on a component, "Type.field" (see AnimatedProperty.h)
};

struct AnimationKey {
    float time = 0;
    Vec3 value{0, 0, 0};  // float and active curves use x
};

struct AnimationCurve {
    std::string path;  // child path from the animator's object; "" is the object itself
    CurveProperty property = CurveProperty::Position;
    std::string name;                // Float curves: "Type.field" or "Type.field.a"
    bool step = false;               // hold each key's value until the next key
    std::vector<AnimationKey> keys;  // ascending time
    // Rotation curves from mesh files: one quaternion per key, interpolated along the shorter
    // arc (keys keep the same turn as Euler degrees).
    std::vector<Quat> rotations = {};

    Vec3 Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    BoundArgument argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; 0 takes the latest key or event
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    float Length() const;
};

class World;

// Clips kept in other files, named "file#clip" ("Meshes/Runner.glb#Run"): the module that reads
// such files registers how a world's content finds one. Null with an error when none does.
using FileClipFinder =
    std::function<std::shared_ptr<const AnimationClip>(World&, std::string_view name, std::string* error)>;
void RegisterFileClipFinder(FileClipFinder finder);
bool NamesFileClip(std::string_view name);
std::shared_ptr<const AnimationClip> FindFileClip(World& world, std::string_view name, std::string* error);

template <>
struct FieldCodec<AnimationKey> {
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string TypeName() { return "AnimationKey"; }
    static void Read(AnimationKey& out, const Json& v, ReadContext&);
    static Json Write(const AnimationKey& in, WriteContext&);
    static void Copy(const AnimationKey& in, AnimationKey& out, CopyContext&) { out = in; }
};

}  // namespace engine
