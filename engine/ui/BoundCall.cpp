/*
 * Resolves a call stored as names into a method on a live object and runs it, looking everything
 * up again at each call so nothing cached can go stale. Invoke and Problem share FindTarget, and
 * both handle the GameObject/SetActive pair before it. The codec at the end maps the fixed
 * argument to and from a plain JSON value.
 */
#include "engine/ui/BoundCall.h"

#include <cstdio>

#include "engine/scene/Component.h"

namespace engine {

namespace {

struct Target {
    Component* component = nullptr;
    const MethodInfo* method = nullptr;
};

// Takes the first component in order that has the method. A named type also matches types derived
// from it, and an unknown name yields an empty Target.
Target FindTarget(const BoundCall& call, GameObject& obj) {
    const TypeInfo* named = nullptr;
    if (!call.component.empty()) {
        named = TypeRegistry::Get().Find(call.component);
        if (!named) return {};
    }
    for (const auto& c : obj.Components()) {
        const TypeInfo* type = c->Type();
        if (!type || (named && !type->IsA(named))) continue;
        if (const MethodInfo* m = type->FindMethod(call.method)) return {c.get(), m};
    }
    return {};
}

bool IsObjectSetActive(const BoundCall& call) {
    return call.component == "GameObject" && call.method == "SetActive";
}

// A number is true unless zero, so 0.5 gives true. Text and an empty argument give false: a click
// bound to SetActive without a fixed argument switches the object off.
bool ArgAsBool(const MethodArg& arg) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    if (auto* f = std::get_if<float>(&arg)) return *f != 0;
    return false;
}

}  // namespace

std::string BoundCall::Problem() const {
    GameObject* obj = target.Get();
    if (!obj) return target.WasDestroyed() ? "the target was destroyed" : "no target";
    if (method.empty()) return "no method";
    if (IsObjectSetActive(*this)) return {};
    if (!component.empty() && !TypeRegistry::Get().Find(component))
        return "unknown component type \"" + component + "\"";
    if (!FindTarget(*this, *obj).component)
        return "\"" + obj->Path() + "\" has no " + (component.empty() ? "component" : component) +
               " with a method \"" + method + "\"";
    return {};
}

bool BoundCall::Invoke(const MethodArg& eventValue) const {
    GameObject* obj = target.Get();
    if (!obj) return false;  // a target destroyed since binding is not an error
    // A fixed argument wins over the event: with false bound, a slider at 0.7 still passes false.
    const MethodArg& arg = argument.IsSet() ? argument.value : eventValue;
    if (IsObjectSetActive(*this)) {
        obj->SetActive(ArgAsBool(arg));
        return true;
    }
    const Target t = FindTarget(*this, *obj);
    if (!t.component) {
        std::fprintf(stderr, "bound call %s: %s\n", method.c_str(), Problem().c_str());
        return false;
    }
    // A method without parameters gets an empty argument, so it can be bound to an event that
    // carries a value.
    return InvokeMethod(*t.component, method, t.method->arity == 0 ? MethodArg{} : arg);
}

// Integers are tested before numbers in general, so 3 stays an int while 0.5 becomes a float. Null
// leaves the argument unset.
void FieldCodec<BoundArgument>::Read(BoundArgument& out, const Json& v, ReadContext&) {
    if (v.is_null())
        out.value = std::monostate{};
    else if (v.is_boolean())
        out.value = v.get<bool>();
    else if (v.is_number_integer())
        out.value = detail::ReadInt(v);
    else if (v.is_number())
        out.value = v.get<float>();
    else if (v.is_string())
        out.value = v.get<std::string>();
    else
        detail::ThrowKind("null, true/false, a number or a text", v);
}

Json FieldCodec<BoundArgument>::Write(const BoundArgument& in, WriteContext&) {
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return x;
        },
        in.value);
}

ZUVO_RECORD(BoundCall) {
    t.Field("target", &BoundCall::target);
    t.Field("component", &BoundCall::component);
    t.Field("method", &BoundCall::method);
    t.Field("argument", &BoundCall::argument);
}

}  // namespace engine
