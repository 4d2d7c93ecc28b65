/*
 * Keeps the registry of described types and uses it to read, write and copy their fields and to
 * call their methods by name. Reading walks the keys of a JSON object, finds the field in the type
 * or its bases and hands the value to the field's codec; a nested record comes back through
 * ReadRecord to ReadFields. Writing and copying walk the type's fields instead, the base's before
 * its own. Failures travel as FieldError, gaining the field name at each level. Base types are
 * found by C++ type when asked for, so a type can be registered before its base.
 */
#include "engine/reflect/Reflect.h"

#include <algorithm>

#include "engine/content/Utf8.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Double: return "double";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "vector2";
        case FieldKind::Vec3: return "vector3";
        case FieldKind::Vec4: return "vector4";
        case FieldKind::Quat: return "rotation";
        case FieldKind::Color: return "colour";
        case FieldKind::Enum: return "enum";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::AssetRef: return "asset reference";
        case FieldKind::List: return "list";
        case FieldKind::Record: return "record";
    }
    // Reached only by a value that is not one of the enumerators.
    return "?";
}

TypeRegistry& TypeRegistry::Get() {
    // Created at the first call, so registrations that run during static initialisation find it
    // ready, in whatever order the source files are initialised.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    TypeInfo& ref = *info;
    ref.index = nextIndex_++;
    // A type registered again under its name replaces the old entry, which must not stay findable.
    if (auto old = byName_.find(ref.name); old != byName_.end()) {
        std::erase_if(byTypeName_, [&](const auto& entry) { return entry.second == old->second.get(); });
        // Has to go before the old entry is destroyed by the assignment to byName_ below, as the
        // key refers to that entry's own text.
        byNameHash_.erase(old->second->name);
    }
    byType_[ref.cppType] = &ref;
    byTypeName_[ref.cppType.name()] = &ref;
    // Ownership passes to the map here; ref stays good because the object itself does not move.
    byName_[ref.name] = std::move(info);
    // Keyed by the entry's own name, which lives as long as the entry.
    byNameHash_[ref.name] = &ref;
    return ref;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) { enums_[type] = std::move(info); }

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byNameHash_.find(name);
    return it == byNameHash_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    // The lookup by type name is tried first, and byType_ is asked only when it finds nothing.
    if (auto quick = byTypeName_.find(type.name()); quick != byTypeName_.end()) return quick->second;
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    // The pointers still belong to the registry; the caller only borrows them.
    for (const auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

const TypeInfo* TypeInfo::Base() const {
    const TypeRegistry& registry = TypeRegistry::Get();
    const int additions = registry.Additions();
    // The base found earlier, null included, is reused as long as the number of additions is the
    // same. A new registration makes the next call look again, as it may have brought or replaced
    // the base.
    if (baseFoundAt_.load(std::memory_order_acquire) == additions) return base_.load(std::memory_order_relaxed);
    // void stands for no base. A type naming itself also counts as having none, or the walks up
    // the chain would never end.
    const TypeInfo* base =
        baseType == std::type_index(typeid(void)) || baseType == cppType ? nullptr : registry.Find(baseType);
    // The pointer is stored before the count, and the count with release order: a thread that
    // reads the new count with acquire above also sees the pointer that goes with it.
    base_.store(base, std::memory_order_relaxed);
    baseFoundAt_.store(additions, std::memory_order_release);
    return base;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    // Starting from the base's list gives the order in which fields are written: outermost base
    // first.
    if (const TypeInfo* b = Base()) out = b->AllFields();
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // A type's own fields are searched before its base's, so a field declared again under the same
    // name hides the base's one.
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    if (const TypeInfo* b = Base()) return b->FindField(fieldName);
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    if (const TypeInfo* b = Base()) return b->FindMethod(methodName);
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    // True for the type itself as well. Types are compared by address, as the registry holds one
    // entry per name.
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == other) return true;
    return false;
}

bool InvokeMethod(Component& component, std::string_view method, const MethodArg& arg) {
    const TypeInfo* type = component.Type();
    // Without fromComponent there is no way to get from the component to the pointer that the
    // method call expects.
    if (!type || !type->fromComponent) return false;
    const MethodInfo* m = type->FindMethod(method);
    if (!m) return false;
    // The result says whether the method was found, not what it did.
    m->call(type->fromComponent(&component), arg);
    return true;
}

int SendMessage(GameObject& obj, std::string_view method, const MethodArg& arg) {
    int calls = 0;
    // Index loop: a method may add components.
    for (size_t i = 0; i < obj.Components().size(); ++i)
        if (InvokeMethod(*obj.Components()[i], method, arg)) ++calls;
    return calls;
}

void ReadFields(const TypeInfo& type, void* obj, const Json& object, ReadContext& ctx, bool lenient) {
    if (!object.is_object()) detail::ThrowKind("an object of fields", object);
    // The text's keys lead, not the type's fields, so a field that the text leaves out is not
    // touched. Fields are set one by one; when one fails, those before it already have their new
    // values.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            if (lenient) continue;
            throw FieldError{"unknown field \"" + it.key() + "\" of " + type.name};
        }
        try {
            f->read(obj, it.value(), ctx);
        } catch (FieldError& e) {
            // Puts the field in front as the error passes, so nested levels read like a path:
            // field "muscles" (list): [2]: field "pinWeight" (float): expected a number, got "x".
            e.message = "field \"" + f->name + "\" (" + FieldKindName(f->kind) + "): " + e.message;
            throw;
        }
    }
}

Json WriteFields(const TypeInfo& type, const void* obj, WriteContext& ctx) {
    Json out = Json::object();
    // If base and derived type both have a field of this name, they share one key and the derived
    // value, written later, stays.
    for (const FieldInfo* f : type.AllFields()) out[f->name] = f->write(obj, ctx);
    return out;
}

void CopyFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx) {
    // The same pointers serve for the base's fields, so from and to must both be objects of the
    // type given.
    if (const TypeInfo* b = type.Base()) CopyFields(*b, from, to, ctx);
    for (const auto& f : type.fields) f.copy(from, to, ctx);
}

// Field codecs ---------------------------------------------------------------------------------

namespace detail {

std::string Describe(const Json& v) {
    // The replace handler puts a substitute for bytes that are not valid UTF-8; by default dump
    // would throw its own exception while the error message is being made.
    return ShortenUtf8(v.dump(-1, ' ', false, Json::error_handler_t::replace), 40);
}

void ThrowKind(const char* expected, const Json& got) {
    throw FieldError{std::string("expected ") + expected + ", got " + Describe(got)};
}

float ReadNumber(const Json& v) {
    if (!v.is_number()) ThrowKind("a number", v);
    return v.get<float>();
}

int ReadInt(const Json& v) {
    if (v.is_number_integer()) {
        // Read into a wider type first, so that 3000000000 is refused here instead of being cut
        // down to an int.
        const auto n = v.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) ThrowKind("a 32-bit whole number", v);
        return static_cast<int>(n);
    }
    // Numbers written with a fraction part are taken if they are whole: 3.0 gives 3, while 3.5
    // ends in the error below.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d)) && d >= INT32_MIN && d <= INT32_MAX)
            return static_cast<int>(d);
    }
    ThrowKind("a whole number", v);
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color ReadColor(const Json& v) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 and is overwritten only by the nine-character form. "#ff8000" has
            // three pairs and gives 1, 128 / 255 (about 0.502), 0 and alpha 1.
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
                // A bad digit only clears the flag; the channel computed from it is thrown away
                // and the text ends in the error below.
                if (hi < 0 || lo < 0) ok = false;
                ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {ch[0], ch[1], ch[2], ch[3]};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        return {ReadNumber(v[0]), ReadNumber(v[1]), ReadNumber(v[2]), v.size() == 4 ? ReadNumber(v[3]) : 1.0f};
    }
    ThrowKind("a colour [r, g, b(, a)] or \"#rrggbb(aa)\"", v);
}

Json WriteColor(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

Quat ReadQuat(const Json& v) {
    // The length decides the meaning: three numbers are angles in degrees, four a quaternion.
    // WriteQuat writes four, so saved rotations take the second way.
    if (v.is_array() && v.size() == 3) return EulerDegrees(ReadVec<3>(v));
    if (v.is_array() && v.size() == 4) {
        const Vec4 q = ReadVec<4>(v);
        // The text has w last but the constructor wants it first. Normalising lets [0, 0, 0, 2]
        // pass as no rotation.
        return glm::normalize(Quat(q.w, q.x, q.y, q.z));
    }
    ThrowKind("Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v);
}

Json WriteQuat(const Quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }

std::string EnumTypeName(std::type_index type) {
    const EnumInfo* e = TypeRegistry::Get().FindEnum(type);
    return e ? e->name : "enum";
}

int ReadEnum(std::type_index type, const Json& v) {
    const EnumInfo* e = TypeRegistry::Get().FindEnum(type);
    // A number is taken as it is, which also works for an enum that was never registered.
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string() && e) {
        const std::string s = v.get<std::string>();
        for (size_t i = 0; i < e->names.size(); ++i)
            if (e->names[i] == s) return static_cast<int>(i);
        // The message lists the accepted names, so a misspelt one can be put right from the text
        // alone.
        std::string known;
        for (const auto& n : e->names) known += (known.empty() ? "" : ", ") + n;
        throw FieldError{"\"" + s + "\" is not a value of " + e->name + " (" + known + ")"};
    }
    ThrowKind(e ? ("a value of " + e->name).c_str() : "an enum value", v);
}

Json WriteEnum(std::type_index type, int value) {
    const EnumInfo* e = TypeRegistry::Get().FindEnum(type);
    // A value without a name is written as its number, which ReadEnum accepts, so it survives
    // saving and loading.
    if (e && value >= 0 && value < static_cast<int>(e->names.size())) return e->names[static_cast<size_t>(value)];
    return value;
}

GameObject* ReadObjectRef(const Json& v, ReadContext& ctx) {
    if (v.is_null()) return nullptr;
    return ctx.ResolveObject(v);
}

void* FindComponentForRef(GameObject& obj, const Json& v, const std::function<void*(Component*)>& cast,
                          const char* wanted) {
    const TypeInfo* named = nullptr;
    if (v.is_object() && v.contains("component")) {
        const auto& name = v["component"];
        // A "component" key has to name a registered type; leaving it out lets the first component
        // that the cast accepts win.
        if (!name.is_string()) ThrowKind("a component type name", name);
        named = TypeRegistry::Get().Find(name.get<std::string>());
        if (!named) throw FieldError{"unknown component type \"" + name.get<std::string>() + "\""};
    }
    for (const auto& c : obj.Components()) {
        // IsA lets the reference name a base type: an object with only a derived component still
        // matches. Components of unregistered types are skipped when a name is given.
        if (named && !(c->Type() && c->Type()->IsA(named))) continue;
        // Even a component of the named type must pass the cast, since the name comes from the
        // text and the field may want something else.
        if (void* p = cast(c.get())) return p;
    }
    throw FieldError{"object \"" + obj.Path() + "\" has no " + (named ? named->name : std::string(wanted)) +
                     " component"};
}

Json WriteComponentRef(const Component* c, WriteContext& ctx) {
    if (!c) return nullptr;
    Json ref = ctx.WriteObject(&c->gameObject());
    // Without the type name, reading would take the first component that fits, which may be
    // another one when the object has several.
    if (ref.is_object() && c->Type()) ref["component"] = c->Type()->name;
    return ref;
}

const TypeInfo* FindTypeOrNull(std::type_index type) { return TypeRegistry::Get().Find(type); }

std::string RecordTypeName(std::type_index type) {
    const TypeInfo* t = TypeRegistry::Get().Find(type);
    return t ? t->name : "record";
}

void ReadRecord(std::type_index type, void* obj, const Json& v, ReadContext& ctx) {
    const TypeInfo* t = TypeRegistry::Get().Find(type);
    if (!t) throw FieldError{std::string("record type ") + type.name() + " is not registered"};
    // Nested records follow the context's rule for unknown keys, so one setting covers all depths.
    ReadFields(*t, obj, v, ctx, ctx.IgnoresUnknownFields());
}

void CopyRecord(std::type_index type, const void* from, void* to, CopyContext& ctx) {
    // With an unregistered type nothing is copied and the target keeps what it has.
    if (const TypeInfo* t = TypeRegistry::Get().Find(type)) CopyFields(*t, from, to, ctx);
}

Json WriteRecord(std::type_index type, const void* obj, WriteContext& ctx) {
    const TypeInfo* t = TypeRegistry::Get().Find(type);
    // Unlike reading, writing an unregistered record is no error; its value becomes null.
    if (!t) return nullptr;
    return WriteFields(*t, obj, ctx);
}

}  // namespace detail

Json FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& in, WriteContext& ctx) {
    // What a reference looks like in the text is up to the context; only null is settled here.
    return in ? ctx.WriteObject(in.Get()) : Json(nullptr);
}

}  // namespace engine
