/*
 * Picks, at compile time and by the field's C++ type, the code that reads, writes and copies it.
 * Each FieldCodec offers the same set: a kind, a type name, Read, Write and Copy. Lists call the
 * codec of their item type, and a type without a specialisation goes to the record functions,
 * which look it up in the registry at run time. Read reports a bad value by throwing FieldError,
 * and outer levels put their position in front of the message. References and assets are resolved
 * by the context passed along.
 */
#pragma once
// How each kind of field value is read from and written to JSON. A field of a type with no
// codec of its own is a nested record and must be registered with ZUVO_RECORD.

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

namespace detail {
// Never returns, so readers can end with this call instead of a return value.
[[noreturn]] void ThrowKind(const char* expected, const Json& got);
// A value as a short quote for an error message (at most 40 bytes, whole characters only).
std::string Describe(const Json& v);
float ReadNumber(const Json& v);
int ReadInt(const Json& v);
Color ReadColor(const Json& v);
Json WriteColor(const Color& c);
Quat ReadQuat(const Json& v);
Json WriteQuat(const Quat& q);
// The length must be exactly N: [1, 2] is refused for a Vec3. Whole numbers are fine as items,
// since ReadNumber takes any JSON number.
template <int N>
glm::vec<N, float> ReadVec(const Json& v) {
    if (!v.is_array() || v.size() != N) ThrowKind(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", v);
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = ReadNumber(v[i]);
    return out;
}
template <int N>
Json WriteVec(const glm::vec<N, float>& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
}
int ReadEnum(std::type_index type, const Json& v);
Json WriteEnum(std::type_index type, int value);
std::string EnumTypeName(std::type_index type);
GameObject* ReadObjectRef(const Json& v, ReadContext& ctx);
// The component of obj that the reference names ("component": type) or the first one the
// caster accepts.
void* FindComponentForRef(GameObject& obj, const Json& v, const std::function<void*(Component*)>& cast,
                          const char* wanted);
Json WriteComponentRef(const Component* c, WriteContext& ctx);
const Component* AsComponent(const void* p, const std::function<const Component*(const void*)>& cast);
// These three get the object as an untyped pointer, so it must point to an object of exactly the
// C++ type that the type index names; nothing here can check it.
void ReadRecord(std::type_index type, void* obj, const Json& v, ReadContext& ctx);
void CopyRecord(std::type_index type, const void* from, void* to, CopyContext& ctx);
Json WriteRecord(std::type_index type, const void* obj, WriteContext& ctx);
std::string RecordTypeName(std::type_index type);
const TypeInfo* FindTypeOrNull(std::type_index type);
}  // namespace detail

// The fallback for types not matched below. Enable is the slot in which a specialisation puts its
// enable_if condition. A number type that is not listed, such as unsigned, also lands here: it
// compiles, but reading it throws because no such record is registered.
template <class T, class Enable = void>
struct FieldCodec {
    // Nested record by value.
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string TypeName() { return detail::RecordTypeName(typeid(T)); }
    static void Read(T& out, const Json& v, ReadContext& ctx) { detail::ReadRecord(typeid(T), &out, v, ctx); }
    static Json Write(const T& in, WriteContext& ctx) { return detail::WriteRecord(typeid(T), &in, ctx); }
    static void Copy(const T& in, T& out, CopyContext& ctx) { detail::CopyRecord(typeid(T), &in, &out, ctx); }
};

// ReadExpr and WriteExpr are pasted into the bodies, so they must use the parameter names v and
// in. Kind serves twice, as the FieldKind enumerator and, turned into text, as the type name.
// Copying is plain assignment, since these values refer to nothing that needs mapping.
#define ZUVO_DETAIL_SIMPLE_CODEC(Type, Kind, ReadExpr, WriteExpr)                 \
    template <>                                                                  \
    struct FieldCodec<Type> {                                                    \
        static constexpr FieldKind kind = FieldKind::Kind;                       \
        static std::string TypeName() { return #Kind; }                          \
        static void Read(Type& out, const Json& v, ReadContext&) { out = ReadExpr; } \
        static Json Write(const Type& in, WriteContext&) { return WriteExpr; }   \
        static void Copy(const Type& in, Type& out, CopyContext&) { out = in; }  \
    };

namespace detail {
// These helpers stand above their use because the macro makes full specialisations, whose bodies
// are compiled on the spot and need the names declared. No conversion is tried: 1 is not a flag.
inline bool ReadBool(const Json& v) {
    if (!v.is_boolean()) ThrowKind("true or false", v);
    return v.get<bool>();
}
// A number is not turned into text; 5 is refused where "5" is accepted.
inline std::string ReadString(const Json& v) {
    if (!v.is_string()) ThrowKind("a text", v);
    return v.get<std::string>();
}
inline double ReadDouble(const Json& v) {
    if (!v.is_number()) ThrowKind("a number", v);
    return v.get<double>();
}
}  // namespace detail

ZUVO_DETAIL_SIMPLE_CODEC(bool, Bool, detail::ReadBool(v), Json(in))
ZUVO_DETAIL_SIMPLE_CODEC(int, Int, detail::ReadInt(v), Json(in))
ZUVO_DETAIL_SIMPLE_CODEC(float, Float, detail::ReadNumber(v), Json(in))
ZUVO_DETAIL_SIMPLE_CODEC(double, Double, detail::ReadDouble(v), Json(in))
ZUVO_DETAIL_SIMPLE_CODEC(std::string, String, detail::ReadString(v), Json(in))
ZUVO_DETAIL_SIMPLE_CODEC(Vec2, Vec2, detail::ReadVec<2>(v), detail::WriteVec<2>(in))
ZUVO_DETAIL_SIMPLE_CODEC(Vec3, Vec3, detail::ReadVec<3>(v), detail::WriteVec<3>(in))
ZUVO_DETAIL_SIMPLE_CODEC(Vec4, Vec4, detail::ReadVec<4>(v), detail::WriteVec<4>(in))
ZUVO_DETAIL_SIMPLE_CODEC(Quat, Quat, detail::ReadQuat(v), detail::WriteQuat(in))
ZUVO_DETAIL_SIMPLE_CODEC(Color, Color, detail::ReadColor(v), detail::WriteColor(in))
#undef ZUVO_DETAIL_SIMPLE_CODEC

// Enumerations: by name as registered with ZUVO_ENUM, or by number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string TypeName() { return detail::EnumTypeName(typeid(E)); }
    // The shared functions work on int, so the enumerators have to fit in one.
    static void Read(E& out, const Json& v, ReadContext&) { out = static_cast<E>(detail::ReadEnum(typeid(E), v)); }
    static Json Write(const E& in, WriteContext&) { return detail::WriteEnum(typeid(E), static_cast<int>(in)); }
    static void Copy(const E& in, E& out, CopyContext&) { out = in; }
};

// A scene object: {"ref": "path/from/file/root"} or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static std::string TypeName() { return "GameObject"; }
    static void Read(Ref<GameObject>& out, const Json& v, ReadContext& ctx) { out = detail::ReadObjectRef(v, ctx); }
    static Json Write(const Ref<GameObject>& in, WriteContext& ctx);
    static void Copy(const Ref<GameObject>& in, Ref<GameObject>& out, CopyContext& ctx) {
        // The context chooses the object that the copy refers to; a null reference stays null
        // without asking it.
        out = in ? ctx.MapObject(in.Get()) : nullptr;
    }
};

// A component (or an interface a component implements) on a referenced object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static std::string TypeName() {
        // An interface need not be registered, in which case the C++ name has to do in messages.
        const TypeInfo* t = detail::FindTypeOrNull(typeid(T));
        return t ? t->name : std::string(typeid(T).name());
    }
    static void Read(Ref<T>& out, const Json& v, ReadContext& ctx) {
        GameObject* obj = detail::ReadObjectRef(v, ctx);
        // Null is a valid reference and clears the field. An object that lacks a fitting component
        // is an error instead.
        if (!obj) {
            out = nullptr;
            return;
        }
        // The cast to T happens inside the lambda, before the pointer becomes void*. With several
        // base classes the T part can lie at another address than the Component part, so only a
        // void* made from a T* may be turned back into one below.
        void* found = detail::FindComponentForRef(
            *obj, v, [](Component* c) -> void* { return dynamic_cast<T*>(c); }, TypeName().c_str());
        out = static_cast<T*>(found);
    }
    static Json Write(const Ref<T>& in, WriteContext& ctx) {
        // T can be an interface unrelated to Component, so the way back is a dynamic_cast; for a
        // null reference it gives null.
        return detail::WriteComponentRef(dynamic_cast<const Component*>(in.Get()), ctx);
    }
    static void Copy(const Ref<T>& in, Ref<T>& out, CopyContext& ctx) {
        // The context maps components, so the reference goes from T to Component, through the map,
        // and back to T. It ends up null if the map has no counterpart or the counterpart is not a
        // T.
        auto* original = in ? dynamic_cast<Component*>(in.Get()) : nullptr;
        Component* mapped = original ? ctx.MapComponent(original) : nullptr;
        out = mapped ? dynamic_cast<T*>(mapped) : nullptr;
    }
};

// A shared asset (a configuration record, a sound clip ...) loaded once per run.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static std::string TypeName() {
        const TypeInfo* t = detail::FindTypeOrNull(typeid(T));
        return t ? t->name : std::string(typeid(T).name());
    }
    static void Read(std::shared_ptr<T>& out, const Json& v, ReadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        // The static cast checks nothing: the context must return an asset that really is a T,
        // which is why it gets both the registered type, null if there is none, and the C++ type.
        out = std::static_pointer_cast<T>(ctx.ResolveAsset(detail::FindTypeOrNull(typeid(T)), typeid(T), v));
    }
    static Json Write(const std::shared_ptr<T>& in, WriteContext& ctx) {
        // A field may hold a pointer to a const asset; the const is taken off only to hand it to
        // the context. typeid ignores it anyway, so both forms name the same type.
        return in ? ctx.WriteAsset(std::const_pointer_cast<std::remove_const_t<T>>(in), typeid(T)) : Json(nullptr);
    }
    // Assets are shared, never copied.
    static void Copy(const std::shared_ptr<T>& in, std::shared_ptr<T>& out, CopyContext&) { out = in; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    // Gives the item type's name; that it is a list shows only in kind.
    static std::string TypeName() { return FieldCodec<T>::TypeName(); }
    static void Read(std::vector<T>& out, const Json& v, ReadContext& ctx) {
        if (!v.is_array()) detail::ThrowKind("a list", v);
        // The list is built aside and moved in at the end, so a bad item leaves out as it was. It
        // replaces the old list and does not merge: items start from their defaults, so a Muscle
        // without "pinWeight" gets 1, whatever the old item at that position had.
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                FieldCodec<T>::Read(items[i], v[i], ctx);
            } catch (FieldError& e) {
                // Caught by reference and thrown on, so the same error grows from the inside out:
                // a bad third item becomes "[2]: expected a number, ...".
                e.message = "[" + std::to_string(i) + "]: " + e.message;
                throw;
            }
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& in, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& item : in) a.push_back(FieldCodec<T>::Write(item, ctx));
        return a;
    }
    static void Copy(const std::vector<T>& in, std::vector<T>& out, CopyContext& ctx) {
        // Items are copied one at a time through their codec, because references inside them may
        // need mapping by the context.
        std::vector<T> items(in.size());
        for (size_t i = 0; i < in.size(); ++i) FieldCodec<T>::Copy(in[i], items[i], ctx);
        out = std::move(items);
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return FieldCodec<T>::TypeName(); }
    static void Read(std::array<T, N>& out, const Json& v, ReadContext& ctx) {
        // The size is part of the type, so a shorter or longer list is refused rather than padded
        // or cut.
        if (!v.is_array() || v.size() != N) detail::ThrowKind(("a list of " + std::to_string(N)).c_str(), v);
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::Read(out[i], v[i], ctx);
    }
    static Json Write(const std::array<T, N>& in, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& item : in) a.push_back(FieldCodec<T>::Write(item, ctx));
        return a;
    }
    static void Copy(const std::array<T, N>& in, std::array<T, N>& out, CopyContext& ctx) {
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(in[i], out[i], ctx);
    }
};

}  // namespace engine
