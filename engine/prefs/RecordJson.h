#pragma once
// Registered records as JSON text, for saving them under a preference key: keys are the field
// names in declaration order (base type's fields first), numbers as JSON numbers, flags as
// true/false, text as JSON strings. References to scene objects and assets are not kept: they are
// written as null and refused when read.
//
//   prefs.SetString("save", ToJson(data));
//   FromJsonOverwrite(prefs.GetString("save"), data);

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace engine {

// indent < 0: one line; otherwise pretty-printed with that many spaces.
std::string ToJson(const TypeInfo& type, const void* obj, int indent = -1);

// Sets the fields whose keys the text has and leaves the others as they are; unknown keys are
// ignored. A text that is not a JSON object, or that has a value of the wrong kind for its
// field, leaves obj untouched and returns false with a readable error.
bool FromJsonOverwrite(std::string_view text, const TypeInfo& type, void* obj, std::string* error = nullptr);

// For a record whose text as a whole cannot be read: reads each key on its own, so one damaged
// field does not cost the others. Keys that fail keep obj's value and add a line to problems.
// False (obj untouched) when the text is not a JSON object at all.
bool FromJsonEachField(std::string_view text, const TypeInfo& type, void* obj, std::vector<std::string>& problems,
                       std::string* error = nullptr);

// "null" when T is not registered.
template <class T>
std::string ToJson(const T& record, int indent = -1) {
    const TypeInfo* type = TypeRegistry::Get().Of<T>();
    return type ? ToJson(*type, &record, indent) : std::string("null");
}

template <class T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
    const TypeInfo* type = TypeRegistry::Get().Of<T>();
    if (!type) {
        if (error) *error = std::string("the type ") + typeid(T).name() + " is not registered";
        return false;
    }
    return FromJsonOverwrite(text, *type, &record, error);
}

}  // namespace engine

namespace engine {

template <class T>
bool FromJsonEachField(std::string_view text, T& record, std::vector<std::string>& problems,
                       std::string* error = nullptr) {
    const TypeInfo* type = TypeRegistry::Get().Of<T>();
    if (!type) {
        if (error) *error = std::string("the type ") + typeid(T).name() + " is not registered";
        return false;
    }
    return FromJsonEachField(text, *type, &record, problems, error);
}

}  // namespace engine
