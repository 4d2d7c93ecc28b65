#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FloatText.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";

// The file keeps one section per kind: {"float": {...}, "int": {...}, "string": {...}}.
constexpr const char* kFloat = "float";
constexpr const char* kInt = "int";
constexpr const char* kString = "string";

struct ShapeError {
    std::string message;
};

// JSON has no NaN or infinity; they are kept as these words.
Json WriteFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return ShortestDouble(f);
}

float ReadFloat(const std::string& key, const Json& v) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    if (!v.is_number()) throw ShapeError{"\"" + key + "\" in \"float\" is not a number"};
    double d = v.get<double>();
    // The short decimal of the largest float lies slightly above it; only what would round to
    // infinity is out of range.
    constexpr double kFirstOverflow = 0x1.ffffffp127;
    if (std::fabs(d) >= kFirstOverflow) throw ShapeError{"\"" + key + "\" in \"float\" is out of range"};
    return static_cast<float>(d);
}

int ReadInt(const std::string& key, const Json& v) {
    bool fits = false;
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
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;

    std::string problem;
    std::map<std::string, Value, std::less<>> loaded;
    if (auto text = ReadWholeFile(path, &problem)) {
        try {
            Json root = Json::parse(*text);
            if (!root.is_object()) throw ShapeError{"the file is not a JSON object"};
            for (const auto& [section, entries] : root.items()) {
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
                    if (!loaded.emplace(key, std::move(value)).second)
                        throw ShapeError{"\"" + key + "\" appears in more than one section"};
                }
            }
            values_ = std::move(loaded);
            return;
        } catch (const Json::exception& e) {
            problem = std::string("not valid JSON: ") + e.what();
        } catch (const ShapeError& e) {
            problem = e.message;
        }
    }

    std::string moveError;
    std::string aside = MoveFileAside(path, std::chrono::system_clock::now(), &moveError);
    loadProblem_ =
        "preferences in " + path + " could not be read (" + problem + "); " +
        (aside.empty() ? "it could not be moved aside (" + moveError + ")" : "it was moved to " + aside) +
        " and the preferences start empty";
}

std::optional<std::string> PreferenceStore::LoadProblem() {
    return std::exchange(loadProblem_, std::nullopt);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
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
    Json root = {{kFloat, Json::object()}, {kInt, Json::object()}, {kString, Json::object()}};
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
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Save(std::string* error) {
    lastSaveError_.clear();
    if (dataDir_.empty()) return true;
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
    auto text = ReadWholeFile(FilePath());
    if (!text) return nullptr;
    Json parsed = Json::parse(*text, nullptr, false);
    return parsed.is_discarded() ? Json(nullptr) : parsed;
}

}  // namespace engine
