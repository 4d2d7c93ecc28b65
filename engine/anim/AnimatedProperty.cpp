/*
 * Binds a name to one float on an object's component, then reads and writes it. Resolve tries the
 * registered accessors first and otherwise looks up "Type.field" through reflection, leaving
 * either an accessor or a field with its owner in the binding. Get and Set follow the same order:
 * accessor, then the field's address, then a JSON round trip. A binding keeps a raw pointer to its
 * registered entry, so registrations under a name belong before the first Resolve of it.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>
#include <memory>

#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// Being a function-local static, the map is built on first use, so static initialisers in other
// source files can register whatever order they run in. std::less<> allows lookup by string_view
// without building a string.
std::map<std::string, std::unique_ptr<AnimatedFloatProperty>, std::less<>>& Properties() {
    static std::map<std::string, std::unique_ptr<AnimatedFloatProperty>, std::less<>> properties;
    return properties;
}

// Plain numbers and colours carry no references, so these contexts are never asked for one.
class NoRefsRead final : public ReadContext {
public:
    GameObject* ResolveObject(const Json&) override { return nullptr; }
    std::shared_ptr<void> ResolveAsset(const TypeInfo*, std::type_index, const Json&) override {
        return nullptr;
    }
};

class NoRefsWrite final : public WriteContext {
public:
    Json WriteObject(const GameObject*) override { return nullptr; }
    Json WriteAsset(std::shared_ptr<void>, std::type_index) override { return nullptr; }
};

int ChannelIndex(std::string_view c) {
    if (c == "r") return 0;
    if (c == "g") return 1;
    if (c == "b") return 2;
    if (c == "a") return 3;
    return -1;
}

// Any index other than 0 to 2 gives alpha, so callers must deal with -1 before calling.
float& Channel(Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

}  // namespace

void RegisterAnimatedFloat(std::string name, AnimatedFloatProperty property) {
    Properties()[std::move(name)] = std::make_unique<AnimatedFloatProperty>(std::move(property));
}

AnimatedFloat AnimatedFloat::Resolve(GameObject& obj, std::string_view name, std::string* error) {
    AnimatedFloat out;
    // Returns a fresh, unbound value, so a failure never hands out a half-filled binding.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return AnimatedFloat();
    };
    auto& props = Properties();
    // A registered name wins. If its component is missing the call fails here and does not fall
    // back to reflection.
    if (auto it = props.find(name); it != props.end()) {
        Component* c = it->second->find(obj);
        if (!c) return fail("no component with \"" + std::string(name) + "\"");
        out.target_ = c;
        out.property_ = it->second.get();
        return out;
    }

    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return fail("\"" + std::string(name) + "\" is not \"Type.field\"");
    const std::string_view typeName = name.substr(0, dot);
    std::string_view fieldName = name.substr(dot + 1);
    int channel = -1;
    // "Image.color.a" splits into type "Image", field "color" and channel 3; a name with one dot
    // keeps channel -1.
    if (const size_t dot2 = fieldName.find('.'); dot2 != std::string_view::npos) {
        channel = ChannelIndex(fieldName.substr(dot2 + 1));
        if (channel < 0) return fail("unknown colour channel in \"" + std::string(name) + "\"");
        fieldName = fieldName.substr(0, dot2);
    }
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || !type->isComponent) return fail("no component type \"" + std::string(typeName) + "\"");

    // The field may belong to a base type; its reader casts to that type.
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = nullptr;
    // Walks from the named type towards its bases, so a field on the more derived type hides one
    // of the same name below it.
    for (const TypeInfo* t = type; t && !field; t = t->Base()) {
        for (const auto& f : t->fields)
            if (f.name == fieldName) {
                field = &f;
                owner = t;
                break;
            }
    }
    if (!field) return fail(std::string(typeName) + " has no field \"" + std::string(fieldName) + "\"");
    // A channel requires a colour field and no channel requires a float, so a colour named without
    // a channel is refused.
    const FieldKind wanted = channel >= 0 ? FieldKind::Color : FieldKind::Float;
    if (field->kind != wanted)
        return fail("\"" + std::string(name) + "\" is a " + FieldKindName(field->kind) + " field");

    // Takes the first component that is of the named type or derives from it.
    for (const auto& c : obj.Components()) {
        if (!c->Type() || !c->Type()->IsA(type)) continue;
        out.target_ = c.get();
        out.field_ = field;
        // The pointer is converted to the type that declares the field, which may be a base at
        // another address than the component.
        out.fieldOwner_ = owner->fromComponent(c.get());
        out.channel_ = channel;
        return out;
    }
    return fail("no " + std::string(typeName) + " on " + obj.Name());
}

float AnimatedFloat::Get() const {
    Component* c = target_.Get();
    // Checked before anything else: fieldOwner_ is a raw pointer into the component and is invalid
    // once that is gone.
    if (!c) return 0;
    if (property_) return property_->get(*c);
    if (field_->address) {
        void* at = field_->address(fieldOwner_);
        return channel_ < 0 ? *static_cast<const float*>(at) : Channel(*static_cast<Color*>(at), channel_);
    }
    NoRefsWrite ctx;
    const Json v = field_->write(fieldOwner_, ctx);
    if (channel_ < 0) return v.get<float>();
    Color color = detail::ReadColor(v);
    return Channel(color, channel_);
}

void AnimatedFloat::Set(float value) const {
    Component* c = target_.Get();
    if (!c) return;
    if (property_) {
        property_->set(*c, value);
        return;
    }
    if (field_->address) {
        void* at = field_->address(fieldOwner_);
        if (channel_ < 0)
            *static_cast<float*>(at) = value;
        else
            Channel(*static_cast<Color*>(at), channel_) = value;
        return;
    }
    NoRefsRead in;
    if (channel_ < 0) {
        field_->read(fieldOwner_, Json(value), in);
        return;
    }
    // The colour is read first so the other channels survive: setting alpha to 0.5 on (1, 0, 0, 1)
    // writes back (1, 0, 0, 0.5).
    NoRefsWrite out;
    Color color = detail::ReadColor(field_->write(fieldOwner_, out));
    Channel(color, channel_) = value;
    field_->read(fieldOwner_, detail::WriteColor(color), in);
}

namespace {
// The constant exists only so that its initialiser registers the property at start-up. Writes go
// through SetAlpha instead of straight to the field.
[[maybe_unused]] const bool kCanvasGroupAlpha = [] {
    RegisterAnimatedFloat<CanvasGroup>(
        "CanvasGroup.alpha", [](const CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.SetAlpha(v); });
    return true;
}();
}  // namespace

}  // namespace engine
