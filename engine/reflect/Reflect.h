#pragma once
// One registry of component and record types: name -> factory, fields by name with their
// kinds (for content files, the record serialiser, cloning and an inspector) and methods by
// name (for buttons, animation events, timeline markers and delayed calls).
//
//   ZUVO_COMPONENT(Door, Component) {
//       t.Field("speed", &Door::speed);
//       t.Method("Open", &Door::Open);
//   }
//   ZUVO_RECORD(GameDatas) { t.Field("coinCount", &GameDatas::coinCount); }
//   ZUVO_ENUM(Publisher, "NoPublisher", "PublisherA");   // values 0, 1, ...

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class GameObject;
struct TypeInfo;
// Ordered, so records are written with their fields in declaration order.
using Json = nlohmann::ordered_json;

enum class FieldKind {
    Bool, Int, Float, Double, String, Vec2, Vec3, Vec4, Quat, Color,
    Enum, ObjectRef, ComponentRef, AssetRef, List, Record,
};
const char* FieldKindName(FieldKind kind);

// Thrown by field readers; the content loader adds the file and object path.
struct FieldError {
    std::string message;
};

// How references are turned into objects while reading, and back while writing. The content
// loader, the cloner and the record serialiser each supply their own.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // A {"ref": ...} or other reference value -> object, or null with an error.
    virtual GameObject* ResolveObject(const Json& value) = 0;
    // An asset reference ({"asset": "Config/GameConfig"} or a path string) of the given type.
    virtual std::shared_ptr<void> ResolveAsset(const TypeInfo* type, std::type_index cppType,
                                               const Json& value) = 0;
    // Whether nested records skip keys they do not know (saved data) or refuse them (content).
    virtual bool IgnoresUnknownFields() const { return false; }
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json WriteObject(const GameObject* target) = 0;
    virtual Json WriteAsset(std::shared_ptr<void> asset, std::type_index cppType) = 0;
};

// How references are carried over when a tree of objects is copied: to the copy when the
// target is part of the tree, unchanged when it is outside.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual GameObject* MapObject(GameObject* original) = 0;
    virtual Component* MapComponent(Component* original) = 0;
};

// A method argument as content gives it.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::string typeName;  // enum, record, component or asset type; element kind for lists
    std::function<void(void* obj, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* obj, WriteContext& ctx)> write;
    std::function<void(const void* from, void* to, CopyContext& ctx)> copy;
    // The field itself in obj, for writers that set a float or colour every frame.
    std::function<void*(void* obj)> address;
};

struct MethodInfo {
    std::string name;
    int arity;  // 0 or 1
    std::function<void(void* obj, const MethodArg& arg)> call;
};

struct TypeInfo {
    std::string name;
    int index = -1;  // in registration order, for tables kept per type
    std::type_index cppType = typeid(void);
    std::type_index baseType = typeid(void);  // resolved by Base() once registration is over
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createRecord;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Upcasts a pointer to this type's object to the Component* base (components only).
    std::function<Component*(void*)> toComponent;
    std::function<void*(Component*)> fromComponent;

    const TypeInfo* Base() const;
    // Fields of the base types first, then this type's, each in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool IsA(const TypeInfo* other) const;

private:
    // Base() as last looked up, and the registry's count of additions it was looked up at: every
    // field copy and read asks for it, and a base that is not registered (Component) misses the
    // registry's quick lookup.
    mutable std::atomic<const TypeInfo*> base_{nullptr};
    mutable std::atomic<int> baseFoundAt_{-1};
};

struct EnumInfo {
    std::string name;
    std::vector<std::string> names;  // index = value
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    const EnumInfo* FindEnum(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    void AddEnum(std::type_index type, EnumInfo info);
    // How many types were added so far: what was looked up at one count stays true until it moves.
    int Additions() const { return nextIndex_; }

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    // The same by the address of the type's name: types are looked up for every field read and
    // copy, and ordering type_index compares whole mangled names. A type whose type_info has
    // another copy elsewhere (a loaded module) misses here and is found in byType_.
    std::unordered_map<const char*, TypeInfo*> byTypeName_;
    // By name too, hashed: content names a type for every component it holds, and the ordered
    // map compares whole names at each of its levels.
    std::unordered_map<std::string_view, TypeInfo*> byNameHash_;
    std::map<std::type_index, EnumInfo> enums_;
    int nextIndex_ = 0;
};

// Calls a reflected method by name; false when the type has no such method. The argument is
// converted between int and float where the method needs it.
bool InvokeMethod(Component& component, std::string_view method, const MethodArg& arg = {});
// Calls the method on every component of obj that has it; returns how many did.
int SendMessage(GameObject& obj, std::string_view method, const MethodArg& arg = {});

// Reads fields of a record or component from a JSON object: only keys present are written;
// unknown keys are ignored when lenient, otherwise they raise FieldError.
void ReadFields(const TypeInfo& type, void* obj, const Json& object, ReadContext& ctx, bool lenient);
Json WriteFields(const TypeInfo& type, const void* obj, WriteContext& ctx);
// Copies every registered field (base types' too) from one object of the type to another.
void CopyFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx);

}  // namespace engine

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
