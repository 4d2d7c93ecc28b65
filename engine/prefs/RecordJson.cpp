/*
 * Turns registered records into JSON text and back, driven by the field list in their TypeInfo.
 * Writing gathers the fields with WriteFields, then walks the result beside that list to shorten
 * numbers that began as floats. Reading parses the text, tries it on a fresh instance and touches
 * the caller's object only once that has gone through. Reading key by key runs the same path once
 * per key.
 */
#include "engine/prefs/RecordJson.h"

#include <memory>

#include "engine/content/SafeRead.h"
#include "engine/prefs/FloatText.h"
#include "engine/scene/Component.h"

namespace engine {

namespace {

// What these resolvers throw is caught in FromJsonOverwrite and becomes its error message, so a
// reference value that reaches them fails the read.
class RecordReadContext : public ReadContext {
public:
    GameObject* ResolveObject(const Json&) override {
        throw FieldError{"references to scene objects cannot be read from a record text"};
    }
    std::shared_ptr<void> ResolveAsset(const TypeInfo*, std::type_index, const Json&) override {
        throw FieldError{"references to assets cannot be read from a record text"};
    }
    // Saved text from an older version may carry keys this one no longer has, at any depth.
    bool IgnoresUnknownFields() const override { return true; }
};

class RecordWriteContext : public WriteContext {
public:
    Json WriteObject(const GameObject*) override { return nullptr; }
    Json WriteAsset(std::shared_ptr<void>, std::type_index) override { return nullptr; }
};

// Double has to land in the default: TidyAllNumbers narrows to float, which would drop digits a
// double field really holds.
bool IsFloatValued(FieldKind kind) {
    switch (kind) {
        case FieldKind::Float:
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4:
        case FieldKind::Quat:
        case FieldKind::Color:
            return true;
        default:
            return false;
    }
}

// A list names its element kind by the element codec's type name.
bool IsFloatValuedName(const std::string& name) {
    return name == "Float" || name == "Vec2" || name == "Vec3" || name == "Vec4" || name == "Quat" ||
           name == "Color";
}

// Numbers that came from floats print as the shortest decimal that reads back the same float,
// so 0.1f is saved as 0.1 rather than 0.10000000149011612. Double fields are left alone.
void TidyAllNumbers(Json& value) {
    // Integers fail this test and pass unchanged. The cast back to float loses nothing, as the
    // double was widened from a float.
    if (value.is_number_float()) {
        value = ShortestDouble(static_cast<float>(value.get<double>()));
    } else if (value.is_structured()) {
        for (auto& item : value) TidyAllNumbers(item);
    }
}

// Declared ahead because TidyValue and TidyRecord call each other for nested records.
void TidyRecord(Json& record, const TypeInfo& type);

void TidyValue(Json& value, FieldKind kind, const std::string& typeName) {
    if (IsFloatValued(kind)) {
        TidyAllNumbers(value);
    } else if (kind == FieldKind::Record) {
        if (const TypeInfo* nested = TypeRegistry::Get().Find(typeName)) TidyRecord(value, *nested);
    } else if (kind == FieldKind::List && value.is_array()) {
        const bool floats = IsFloatValuedName(typeName);
        // Null for element names that are not registered types; such items are then left as they
        // were written.
        const TypeInfo* element = floats ? nullptr : TypeRegistry::Get().Find(typeName);
        // TidyAllNumbers already descends to any depth, so the list-of-lists branch matters for
        // records: it passes the same typeName down until the items are no longer arrays.
        for (auto& item : value) {
            if (floats)
                TidyAllNumbers(item);
            else if (item.is_array())
                TidyValue(item, FieldKind::List, typeName);  // a list of lists
            else if (element)
                TidyRecord(item, *element);
        }
    }
}

void TidyRecord(Json& record, const TypeInfo& type) {
    if (!record.is_object()) return;
    // Goes by the type's fields rather than the JSON keys, because only the field tells a float
    // from a double.
    for (const FieldInfo* field : type.AllFields()) {
        auto it = record.find(field->name);
        if (it != record.end()) TidyValue(*it, field->kind, field->typeName);
    }
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

std::string ToJson(const TypeInfo& type, const void* obj, int indent) {
    RecordWriteContext ctx;
    Json record = WriteFields(type, obj, ctx);
    TidyRecord(record, type);
    // The default error handler throws on text that is not valid UTF-8; replace writes a
    // substitute character, so one bad string cannot stop a save.
    return record.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool FromJsonOverwrite(std::string_view text, const TypeInfo& type, void* obj, std::string* error) {
    std::string problem;
    auto read = ParseJsonSafely<Json>(text, &problem);
    if (!read) return Fail(error, type.name + ": not valid JSON: " + problem);
    const Json& parsed = *read;
    if (!parsed.is_object())
        return Fail(error, type.name + ": expected a JSON object, got " + std::string(parsed.type_name()));

    // Records are plain structs with no generic copy, so the text is first read into a fresh
    // instance; only if every present key reads cleanly is it applied to the real one.
    std::shared_ptr<void> scratchRecord;
    // Owns the instance that scratch points into, so it has to live until both reads are done.
    std::unique_ptr<Component> scratchComponent;
    void* scratch = nullptr;
    if (type.createRecord) {
        scratchRecord = type.createRecord();
        scratch = scratchRecord.get();
    } else if (type.createComponent && type.fromComponent) {
        scratchComponent = type.createComponent();
        scratch = type.fromComponent(scratchComponent.get());
    }
    // Reached, for instance, by a component type that is abstract or has no default constructor,
    // since it is registered without a factory.
    if (!scratch) return Fail(error, type.name + ": cannot be read from text (no default instance)");

    RecordReadContext ctx;
    try {
        // A bad value throws here, before obj is touched: with a good first key and a bad second
        // one, the first does not reach obj either.
        ReadFields(type, scratch, parsed, ctx, /*lenient=*/true);
        ReadFields(type, obj, parsed, ctx, /*lenient=*/true);
    } catch (const FieldError& e) {
        // FieldError does not derive from std::exception, so it needs its own handler.
        return Fail(error, type.name + ": " + e.message);
    } catch (const std::exception& e) {
        return Fail(error, type.name + ": " + e.what());
    }
    return true;
}

bool FromJsonEachField(std::string_view text, const TypeInfo& type, void* obj, std::vector<std::string>& problems,
                       std::string* error) {
    std::string problem;
    auto read = ParseJsonSafely<Json>(text, &problem);
    if (!read) return Fail(error, type.name + ": not valid JSON: " + problem);
    if (!read->is_object())
        return Fail(error, type.name + ": expected a JSON object, got " + std::string(read->type_name()));
    // Each key is wrapped in an object of its own and read with a new scratch instance. If "a" is
    // fine and "b" has the wrong kind, "a" is set and "b" adds one line to problems.
    for (const auto& [key, value] : read->items()) {
        Json single = Json::object();
        single[key] = value;
        std::string why;
        if (!FromJsonOverwrite(single.dump(-1, ' ', false, Json::error_handler_t::replace), type, obj, &why))
            problems.push_back(std::move(why));
    }
    // True even if every key failed, so callers must look at problems; it is appended to, not
    // cleared first.
    return true;
}

}  // namespace engine
