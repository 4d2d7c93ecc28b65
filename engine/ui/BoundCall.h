#pragma once
// A call bound in content: a method by name on a component of a target object, as buttons,
// sliders and toggles use for their handlers.
//
//   "onClick": [{"target": {"ref": "UIManager"}, "method": "NextLevel"},
//               {"target": "Canvas/Menu", "component": "GameObject", "method": "SetActive", "argument":
//               false}]
//
// "component" names the type to call (empty: the first component that has the method);
// "GameObject" with "SetActive" switches the target object itself. "argument" is a fixed
// value (true/false, a whole number, a number or a text); without one, a one-argument method
// receives the value the event carries (a slider's value, a toggle's state).

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

// The fixed argument of a bound call; empty when the call takes the event's value.
struct BoundArgument {
    MethodArg value;
    bool IsSet() const { return !std::holds_alternative<std::monostate>(value); }
};

struct BoundCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    BoundArgument argument;

    // Makes the call with the event's value (if the binding has no fixed argument). False when
    // the target is gone or nothing on it has the method; bad bindings are reported on stderr.
    bool Invoke(const MethodArg& eventValue = {}) const;
    // Why Invoke would fail right now, or empty.
    std::string Problem() const;
};

// In JSON the argument is the plain value: null, true, 3, 0.5 or "text".
template <>
struct FieldCodec<BoundArgument> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string TypeName() { return "BoundArgument"; }
    static void Read(BoundArgument& out, const Json& v, ReadContext&);
    static Json Write(const BoundArgument& in, WriteContext&);
    static void Copy(const BoundArgument& in, BoundArgument& out, CopyContext&) { out = in; }
};

}  // namespace engine
