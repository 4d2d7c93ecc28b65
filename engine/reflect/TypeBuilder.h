/*
 * Makes C++ fields and methods reachable by name, mostly during static initialisation. The
 * component and record macros define a static variable whose initialiser builds a TypeInfo, adds
 * it to the TypeRegistry and then runs the braced block after the macro, where t.Field and
 * t.Method append to the added entry. Member pointers are wrapped in functions that cast a void*
 * straight to T* with no check, so callers must pass a pointer to a T.
 */
#pragma once
// Registration helpers behind ZUVO_COMPONENT, ZUVO_RECORD and ZUVO_ENUM.

#include <string>
#include <type_traits>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced apart from T because a pointer to an inherited member has the base class in its
    // type, even when written as &T::member.
    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base of it");
        FieldInfo f;
        f.name = name;
        // The member's C++ type picks the codec, and the codec settles the kind, the type name and
        // how the value is read, written and copied.
        f.kind = FieldCodec<M>::kind;
        f.typeName = FieldCodec<M>::TypeName();
        // The member pointer is captured by value, so the function stays usable after Field
        // returns.
        f.read = [member](void* obj, const Json& v, ReadContext& ctx) {
            FieldCodec<M>::Read(static_cast<T*>(obj)->*member, v, ctx);
        };
        f.write = [member](const void* obj, WriteContext& ctx) {
            return FieldCodec<M>::Write(static_cast<const T*>(obj)->*member, ctx);
        };
        f.copy = [member](const void* from, void* to, CopyContext& ctx) {
            FieldCodec<M>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, ctx);
        };
        f.address = [member](void* obj) -> void* { return &(static_cast<T*>(obj)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field whose JSON takes more than one form, read and written by hand.
    TypeBuilder& Field(FieldInfo f) {
        // Stored as given: the caller fills in the name, the kind and the functions.
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& Method(const char* name, void (C::*method)()) {
        // Arity 0 drops whatever argument the caller supplies.
        info_.methods.push_back({name, 0, [method](void* obj, const MethodArg&) { (static_cast<T*>(obj)->*method)(); }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& Method(const char* name, void (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // The converted value is a temporary that lives until the call returns, which suits
        // parameters taken by value or const reference; a non-const reference parameter does not
        // compile.
        info_.methods.push_back({name, 1, [method](void* obj, const MethodArg& arg) {
                                     (static_cast<T*>(obj)->*method)(ConvertArg<Arg>(arg));
                                 }});
        return *this;
    }

private:
    // An argument that is missing or cannot be converted gives an empty value: the number 5 for a
    // text parameter gives "", and text for an int gives 0. A float passed to an int is cut
    // towards zero, so 2.9 becomes 2.
    template <class Arg>
    static Arg ConvertArg(const MethodArg& arg) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else if constexpr (std::is_same_v<Arg, bool>) {
            if (auto* b = std::get_if<bool>(&arg)) return *b;
            if (auto* i = std::get_if<int>(&arg)) return *i != 0;
            return false;
        } else if constexpr (std::is_arithmetic_v<Arg> || std::is_enum_v<Arg>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<Arg>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<Arg>(*f);
            if (auto* b = std::get_if<bool>(&arg)) return static_cast<Arg>(*b);
            return Arg{};
        } else {
            // The condition depends on Arg, so it fails only when a method with an unsupported
            // parameter type is registered.
            static_assert(sizeof(Arg) == 0, "method arguments are bool, int, float, an enum or text");
        }
    }

    TypeInfo& info_;
};

template <class T, class Base>
const TypeInfo* RegisterComponent(const char* name, void (*describe)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<Base, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = typeid(T);
    info->isComponent = true;
    // Kept as a type index, not a pointer, because static initialisers in different source files
    // run in no fixed order and the base may not be registered yet.
    info->baseType = typeid(Base);
    info->toComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
    // Null when the component is not a T, so the result needs a check before use.
    info->fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    // Other types are still registered with their fields and methods but get no factory, so
    // createComponent stays empty.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->createComponent = []() -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            // Done here, where the concrete type is still known; the caller receives only a
            // Component pointer.
            ComponentAccess::SetHooks(*c, HooksOf<T>());
            return c;
        };
    }
    // The name and C++ type must be set before this, as the registry looks types up by them. The
    // registry takes ownership, so describe works on the returned reference.
    TypeInfo& added = TypeRegistry::Get().Add(std::move(info));
    TypeBuilder<T> builder(added);
    describe(builder);
    return &added;
}

template <class T>
const TypeInfo* RegisterRecord(const char* name, void (*describe)(TypeBuilder<T>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = typeid(T);
    // make_shared value-initialises, so a plain struct's members without initialisers start at
    // zero. The shared_ptr<void> still remembers how to destroy a T.
    info->createRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    TypeInfo& added = TypeRegistry::Get().Add(std::move(info));
    TypeBuilder<T> builder(added);
    describe(builder);
    return &added;
}

template <class E>
bool RegisterEnum(const char* name, std::vector<std::string> names) {
    // The names' positions are the values: with "NoPublisher" first, it stands for 0.
    TypeRegistry::Get().AddEnum(typeid(E), EnumInfo{name, std::move(names)});
    return true;
}

}  // namespace engine

// Operands of ## are not expanded, so the extra level lets __LINE__ become a number before it is
// joined.
#define ZUVO_DETAIL_CAT2(a, b) a##b
#define ZUVO_DETAIL_CAT(a, b) ZUVO_DETAIL_CAT2(a, b)
// Declares the describing function, registers the type with its address, then opens its
// definition, whose body is the block written after the macro. Id contains the line number, so two
// registrations in one source file must stand on different lines.
#define ZUVO_DETAIL_REFLECT(Type, Name, Register, Id)                                                   \
    static void Id(::engine::TypeBuilder<Type>& t);                                                      \
    [[maybe_unused]] static const ::engine::TypeInfo* ZUVO_DETAIL_CAT(Id, _info) = Register(Name, &Id); \
    static void Id([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

// Registers a component type under its own name (or a given one) with its fields and methods.
#define ZUVO_COMPONENT(Type, Base) ZUVO_COMPONENT_NAMED(Type, #Type, Base)
// The parentheses around RegisterComponent keep the comma between its template arguments from
// splitting the macro argument.
#define ZUVO_COMPONENT_NAMED(Type, Name, Base) \
    ZUVO_DETAIL_REFLECT(Type, Name, (::engine::RegisterComponent<Type, Base>), ZUVO_DETAIL_CAT(zuvoReflect_, __LINE__))
// Registers a plain record (saved data, configuration, nested values).
#define ZUVO_RECORD(Type) ZUVO_RECORD_NAMED(Type, #Type)
#define ZUVO_RECORD_NAMED(Type, Name) \
    ZUVO_DETAIL_REFLECT(Type, Name, (::engine::RegisterRecord<Type>), ZUVO_DETAIL_CAT(zuvoReflect_, __LINE__))
// Registers the value names of an enumeration, in value order from 0.
#define ZUVO_ENUM(Type, ...)                                                        \
    [[maybe_unused]] static const bool ZUVO_DETAIL_CAT(zuvoEnum_, __LINE__) = \
        ::engine::RegisterEnum<Type>(#Type, {__VA_ARGS__})
