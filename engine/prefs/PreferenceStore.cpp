/*
 * Keeps typed values in one sorted map and moves them to and from a JSON file with a section per
 * kind. Construction loads the file, setters change memory only, and Save writes the whole map
 * back. Loading is all or nothing: one bad entry rejects the file, which is then moved aside. If
 * even that fails, keepOffDisk_ blocks Save, while reading and setting values go on working in
 * memory.
 */
#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/content/SafeRead.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FloatText.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";

// The file keeps one section per kind: {"float": {...}, "int": {...}, "string": {...}}.
constexpr const char* kFloat = "float";
constexpr const char* kInt = "int";
constexpr const char* kString = "string";

// The store is read and written as a sorted map: the insertion-ordered Json finds each key by a
// linear search, which makes a store of many keys quadratic to load.
using StoreJson = nlohmann::json;

// Thrown by the readers below and caught in Load, for JSON that parses but does not have the
// layout of a store.
struct ShapeError {
    std::string message;
};

// JSON has no NaN or infinity; they are kept as these words.
StoreJson WriteFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return ShortestDouble(f);
}

float ReadFloat(const std::string& key, const StoreJson& v) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    // Whole numbers pass too, so 3 reads as 3.0f. A string other than the three words above ends
    // here as an error.
    if (!v.is_number()) throw ShapeError{"\"" + key + "\" in \"float\" is not a number"};
    double d = v.get<double>();
    // The short decimal of the largest float lies slightly above it; only what would round to
    // infinity is out of range.
    constexpr double kFirstOverflow = 0x1.ffffffp127;
    // The limit is halfway between the largest float and 2^128: 3.4028235e38 still narrows to the
    // largest float, while 3.5e38 is refused.
    if (std::fabs(d) >= kFirstOverflow) throw ShapeError{"\"" + key + "\" in \"float\" is out of range"};
    return static_cast<float>(d);
}

int ReadInt(const std::string& key, const StoreJson& v) {
    bool fits = false;
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // Read as signed, 18446744073709551615 would become -1 and seem to fit. A number with a
    // fraction part, even 1.0, is neither and is refused.
    if (v.is_number_unsigned()) {
        fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    } else if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    } else {
        throw ShapeError{"\"" + key + "\" in \"int\" is not a whole number"};
    }
    if (!fits) throw ShapeError{"\"" + key + "\" in \"int\" is out of range"};
    return static_cast<int>(v.get<std::int64_t>());
}

}  // namespace

// Load needs dataDir_ and runs once the members are initialised. A file it cannot use is recorded
// in loadProblem_ for the caller to collect.
PreferenceStore::PreferenceStore(std::string dataDir) : dataDir_(std::move(dataDir)) {
    Load();
}

std::string PreferenceStore::FilePath() const {
    if (dataDir_.empty()) return {};
    return (std::filesystem::path(dataDir_) / kFileName).string();
}

void PreferenceStore::Load() {
    if (dataDir_.empty()) return;
    const std::string path = FilePath();
    // Done before the existence check, so a leftover from a first save that never finished is
    // removed too.
    RemoveStaleTemp(path);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is not taken
    // for a first run.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;

    std::string problem;
    // Filled apart from values_, so an error halfway through leaves the store empty rather than
    // partly loaded.
    std::map<std::string, Value, std::less<>> loaded;
    std::optional<std::string> text = ReadWholeFile(path, &problem);
    std::optional<StoreJson> parsed;
    if (text) parsed = ParseJsonSafely<StoreJson>(*text, &problem);
    if (parsed) {
        try {
            const StoreJson& root = *parsed;
            if (!root.is_object()) throw ShapeError{"the file is not a JSON object"};
            for (const auto& [section, entries] : root.items()) {
                // An unknown section rejects the file instead of being skipped; if skipped, the
                // next Save would write the file without it.
                if (section != kFloat && section != kInt && section != kString)
                    throw ShapeError{"unknown section \"" + section + "\""};
                if (!entries.is_object()) throw ShapeError{"section \"" + section + "\" is not an object"};
                for (const auto& [key, v] : entries.items()) {
                    Value value;
                    if (section == kInt) {
                        value = ReadInt(key, v);
                    } else if (section == kFloat) {
                        value = ReadFloat(key, v);
                    } else {
                        if (!v.is_string()) throw ShapeError{"\"" + key + "\" in \"string\" is not a text"};
                        value = v.get<std::string>();
                    }
                    // The map holds one value per key across all kinds, so "level" under both
                    // "int" and "float" is an error and neither wins.
                    if (!loaded.emplace(key, std::move(value)).second)
                        throw ShapeError{"\"" + key + "\" appears in more than one section"};
                }
            }
            values_ = std::move(loaded);
            return;
        } catch (const nlohmann::json::exception& e) {
            problem = DescribeJsonFailure(*text, e);
        } catch (const ShapeError& e) {
            problem = e.message;
        }
    }

    std::string moveError;
    // Reached when reading, parsing or the layout check failed; problem then holds the reason.
    std::string aside = MoveFileAside(path, std::chrono::system_clock::now(), &moveError);
    // A file that could be neither read nor moved is never saved over: it may be the only copy
    // of the player's progress.
    if (aside.empty()) keepOffDisk_ = true;
    loadProblem_ =
        "preferences in " + path + " could not be read (" + problem + "); " +
        (aside.empty() ? "it could not be moved aside (" + moveError + ")" : "it was moved to " + aside) +
        " and the preferences start empty";
}

std::optional<std::string> PreferenceStore::LoadProblem() {
    return std::exchange(loadProblem_, std::nullopt);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    // Replaces the kind along with the value, so a key set as an int and then as a string ends up
    // in the string section only.
    values_.insert_or_assign(std::string(key), std::move(value));
}
void PreferenceStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    // get_if gives null for another kind and nothing is converted: after SetInt with 3, GetFloat
    // returns its default, not 3.0.
    if (it != values_.end())
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    // True for a value of any kind, so a getter of another kind can still return its default.
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
}

std::string PreferenceStore::Serialise() const {
    // All three sections are written even when empty, so an empty store still saves as an object
    // that Load accepts.
    StoreJson root = {{kFloat, StoreJson::object()}, {kInt, StoreJson::object()}, {kString, StoreJson::object()}};
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            root[kInt][key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            root[kFloat][key] = WriteFloat(*f);
        else
            root[kString][key] = std::get<std::string>(value);
    }
    // Text that is not valid UTF-8 cannot be written as JSON; such bytes become U+FFFD rather than
    // failing the whole save.
    return root.dump(2, ' ', false, StoreJson::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Save(std::string* error) {
    // Cleared first, so LastSaveError describes the latest attempt and is empty after a success.
    lastSaveError_.clear();
    if (dataDir_.empty()) return true;
    // The flag is set in Load and never cleared, so each Save of this store fails, even if the
    // file has since been removed.
    if (keepOffDisk_) {
        lastSaveError_ = "preferences not saved: " + FilePath() + " could not be read or moved aside";
        if (error) *error = lastSaveError_;
        return false;
    }
    std::string why;
    if (!WriteFileAtomically(FilePath(), Serialise(), &why)) {
        lastSaveError_ = "preferences not saved: " + why;
        if (error) *error = lastSaveError_;
        return false;
    }
    return true;
}

Json PreferenceStore::SnapshotOnDisk() const {
    if (dataDir_.empty()) return nullptr;
    // Reads the file afresh and ignores values_, so unsaved changes do not show. An unreadable or
    // unparsable file also gives null, and the layout is not checked.
    auto text = ReadWholeFile(FilePath());
    if (!text) return nullptr;
    auto parsed = ParseJsonSafely<StoreJson>(*text, nullptr);
    return parsed ? Json(*parsed) : Json(nullptr);
}

}  // namespace engine
