/*
 * Holds typed preferences in one map in memory and keeps them in a JSON file with a section per
 * type. Construction loads the file, taking the readable entries and reporting the rest through
 * LoadProblem, with the damaged file copied or moved aside. Setters, getters and deletes touch
 * only the map; Save writes the whole map out and replaces the file in one step. With an empty
 * data folder the store lives in memory alone. When an unusable file cannot be moved aside, Save
 * refuses to write over it.
 */
#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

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

// Thrown for a single unusable entry and caught inside Load's loop, so its message joins the
// skipped list and the remaining entries still load.
struct ShapeError {
    std::string message;
};

// JSON has no NaN or infinity; they are kept as these words.
StoreJson WriteFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // Written through the shortest decimal, so 0.1f appears as 0.1 and still narrows back to the
    // same float.
    return ShortestDouble(f);
}

// Whole numbers are accepted too, so 3 reads as 3.0f. A string other than the three words falls
// through to the error below.
float ReadFloat(const std::string& key, const StoreJson& v) {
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
    // The limit lies halfway between the largest float, 0x1.fffffep127, and 2^128. A tie rounds to
    // even, which here is infinity, hence >= and not >. 3.4028235e38 is slightly above the largest
    // float but below the limit, so it passes.
    if (std::fabs(d) >= kFirstOverflow) throw ShapeError{"\"" + key + "\" in \"float\" is out of range"};
    return static_cast<float>(d);
}

int ReadInt(const std::string& key, const StoreJson& v) {
    bool fits = false;
    // The unsigned case has to come first, because is_number_integer is true for it as well. Read
    // as signed, 18446744073709551615 would turn into -1 and seem to fit.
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

// Reads the file's entries one by one, so that a section that appears twice adds to the first
// instead of replacing it, and a damaged entry costs only itself.
class EntryCollector {
public:
    struct Entry {
        std::string section, key;
        StoreJson value;
    };
    // In file order and with duplicates kept; Load decides which one counts.
    std::vector<Entry> entries;
    std::vector<std::string> problems;
    bool rootIsObject = false;

    // A null is stored like any other value, so the reader for its section reports it instead of
    // it vanishing silently.
    bool null() { return Scalar(nullptr); }
    bool boolean(bool v) { return Scalar(v); }
    bool number_integer(std::int64_t v) { return Scalar(v); }
    bool number_unsigned(std::uint64_t v) { return Scalar(v); }
    bool number_float(double v, const std::string&) { return Scalar(v); }
    bool string(std::string& v) { return Scalar(v); }
    bool binary(StoreJson::binary_t&) { return Scalar(nullptr); }
    bool start_object(std::size_t) {
        ++depth_;
        if (depth_ == 1) rootIsObject = true;
        // key() has already reported an unknown section and left section_ empty, so its contents
        // are passed over without further messages.
        if (depth_ == 2 && section_.empty()) skipping_ = true;
        // Only the step to depth 3 reports, so {"int": {"a": {"b": {}}}} yields one problem, for
        // "a", however deep the nesting goes.
        if (depth_ == 3) Nested();
        return true;
    }
    bool end_object() {
        if (depth_ == 2) section_.clear(), skipping_ = false;
        --depth_;
        return true;
    }
    bool start_array(std::size_t) {
        ++depth_;
        // Array elements sit at depth 2 just as entries do; without skipping they would be stored
        // under whatever key_ last held.
        if (depth_ == 2) Problem("section \"" + section_ + "\" is not an object"), skipping_ = true;
        if (depth_ == 3) Nested();
        return true;
    }
    bool end_array() {
        if (depth_ == 2) section_.clear(), skipping_ = false;
        --depth_;
        return true;
    }
    bool key(std::string& k) {
        if (depth_ == 1) {
            // A repeated section name just selects the section again: {"int": {"a": 1}, "int":
            // {"b": 2}} yields both a and b.
            section_ = k;
            skipping_ = false;
            if (k != kFloat && k != kInt && k != kString) {
                Problem("unknown section \"" + k + "\"");
                section_.clear();
            }
        } else if (depth_ == 2) {
            key_ = k;
        }
        return true;
    }
    // Load runs this pass only on text that has already parsed once, so there is no message to
    // keep here.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    template <class V>
    bool Scalar(V&& v) {
        // A bare value as the root leaves rootIsObject false, and Load then treats the whole file
        // as unusable.
        if (depth_ == 0) return true;
        if (depth_ == 1) {
            if (!section_.empty()) Problem("section \"" + section_ + "\" is not an object");
            section_.clear();
        } else if (depth_ == 2 && !skipping_ && !section_.empty()) {
            entries.push_back({section_, key_, StoreJson(std::forward<V>(v))});
        }
        return true;
    }
    void Nested() {
        if (!skipping_ && !section_.empty()) Problem("\"" + key_ + "\" in \"" + section_ + "\" is not a plain value");
    }
    void Problem(std::string text) { problems.push_back(std::move(text)); }

    // 1 inside the root, 2 inside a section, 3 and more inside a value that should have been
    // plain. Each start call raises it before testing and each end call lowers it after.
    int depth_ = 0;
    std::string section_, key_;
    bool skipping_ = false;
};

}  // namespace

PreferenceStore::PreferenceStore(std::string dataDir, std::size_t maxFileBytes)
    : dataDir_(std::move(dataDir)), maxFileBytes_(maxFileBytes) {
    Load();
}

std::string PreferenceStore::FilePath() const {
    if (dataDir_.empty()) return {};
    return (std::filesystem::path(dataDir_) / kFileName).string();
}

void PreferenceStore::Load() {
    if (dataDir_.empty()) return;
    const std::string path = FilePath();
    // This deletes the staged files of any process, so the folder's lock must be held before a
    // store is built on it.
    RemoveStaleTemp(path);
    std::error_code ec;
    // A missing file is an ordinary first start and no problem. symlink_status does not follow
    // links, so a dangling link counts as present and goes on to fail in the read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;

    std::string problem;
    std::map<std::string, Value, std::less<>> loaded;
    std::optional<std::string> text = ReadRegularFile(path, maxFileBytes_, &problem);
    std::optional<StoreJson> parsed;
    if (text) parsed = ParseJsonSafely<StoreJson>(*text, &problem);
    if (parsed) {
        EntryCollector collected;
        // The first parse only proves the text valid. Its tree holds one value per key, so repeats
        // would be lost; the entries are therefore collected from the text itself.
        StoreJson::sax_parse(*text, &collected);
        if (!collected.rootIsObject) {
            problem = "the file is not a JSON object";
        } else {
            std::vector<std::string> skipped = std::move(collected.problems);
            for (auto& entry : collected.entries) {
                try {
                    Value value;
                    if (entry.section == kInt) {
                        value = ReadInt(entry.key, entry.value);
                    } else if (entry.section == kFloat) {
                        value = ReadFloat(entry.key, entry.value);
                    } else {
                        if (!entry.value.is_string())
                            throw ShapeError{"\"" + entry.key + "\" in \"string\" is not a text"};
                        value = entry.value.get<std::string>();
                    }
                    // All sections share one set of keys and the first entry in the file wins:
                    // {"int": {"a": 1}, "float": {"a": 2.5}} keeps the int 1 and reports "a".
                    if (!loaded.emplace(entry.key, std::move(value)).second)
                        throw ShapeError{"\"" + entry.key + "\" appears more than once"};
                } catch (const ShapeError& e) {
                    skipped.push_back(e.message);
                }
            }
            values_ = std::move(loaded);
            if (!skipped.empty()) KeepDamagedCopy_(path, *text, skipped);
            return;
        }
    }

    // Reached when the file fails as a whole: unreadable, too large, not valid JSON, or with a
    // root that is not an object.
    std::string moveError;
    std::string aside = MoveFileAside(path, std::chrono::system_clock::now(), &moveError);
    // A file that could be neither read nor moved is never saved over: it may be the only copy
    // of the player's progress.
    if (aside.empty()) keepOffDisk_ = true;
    loadProblem_ =
        "preferences in " + path + " could not be read (" + problem + "); " +
        (aside.empty() ? "it could not be moved aside (" + moveError + ")" : "it was moved to " + aside) +
        " and the preferences start empty";
}

void PreferenceStore::KeepDamagedCopy_(const std::string& path, const std::string& text,
                                       const std::vector<std::string>& skipped) {
    // The readable entries are kept; the file as it was is copied aside so the next save loses
    // nothing that might still be recovered by hand.
    std::string copyError;
    std::string copy = KeepTextAside(path, text, std::chrono::system_clock::now(), &copyError);
    std::string list;
    // Keeps the message short: with 7 skipped entries it names five and ends in "; and 2 more".
    for (size_t i = 0; i < skipped.size() && i < 5; ++i) list += (i ? "; " : "") + skipped[i];
    if (skipped.size() > 5) list += "; and " + std::to_string(skipped.size() - 5) + " more";
    loadProblem_ = "preferences in " + path + ": " + std::to_string(skipped.size()) +
                   (skipped.size() == 1 ? " entry" : " entries") + " could not be read and start empty (" + list +
                   "); " + (copy.empty() ? "no copy could be kept (" + copyError + ")" : "the file was copied to " + copy);
}

std::optional<std::string> PreferenceStore::LoadProblem() {
    // Hands the message over once; a second call returns nullopt.
    return std::exchange(loadProblem_, std::nullopt);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    // Replaces the type along with the value, so a key has one type at a time, that of the last
    // setter used on it.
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
    // Values are not converted. After SetInt("a", 1), GetString("a", "x") returns "x" although
    // HasKey("a") is true; the other getters treat a different type the same way.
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
    // The file keeps its old contents until the next Save.
    values_.clear();
}

std::string PreferenceStore::Serialise() const {
    // The sections start as empty objects, so one without entries is written as {} and not left
    // out.
    StoreJson root = {{kFloat, StoreJson::object()}, {kInt, StoreJson::object()}, {kString, StoreJson::object()}};
    // Both maps are sorted, so equal contents give equal text, and WriteFileAtomically can tell
    // that the file already holds it and skip the write.
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            root[kInt][key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            root[kFloat][key] = WriteFloat(*f);
        else
            root[kString][key] = std::get<std::string>(value);
    }
    // Text that is not valid UTF-8 cannot be written as JSON; such bytes become U+FFFD rather than
    // failing the whole save. A store near the size cap is written compact, so that it is not
    // saved back larger than the next start will read.
    std::string pretty = root.dump(2, ' ', false, StoreJson::error_handler_t::replace) + "\n";
    if (pretty.size() <= maxFileBytes_) return pretty;
    // Even the compact text can exceed the cap; Save checks for that.
    return root.dump(-1, ' ', false, StoreJson::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Save(std::string* error) {
    // Cleared first, so the stored error describes the latest call alone.
    lastSaveError_.clear();
    // A store in memory only succeeds without counting as an attempt.
    if (dataDir_.empty()) return true;
    ++saveAttempts_;
    std::string why;
    const std::string text = keepOffDisk_ ? std::string() : Serialise();
    if (keepOffDisk_) {
        lastSaveError_ = "preferences not saved: " + FilePath() + " could not be read or moved aside";
    } else if (text.size() > maxFileBytes_) {
        // Load would find a file over the cap unusable, move it aside and start empty, so the
        // previous file is left in place instead.
        lastSaveError_ = "preferences not saved: they would take " + std::to_string(text.size()) +
                         " bytes, more than the " + std::to_string(maxFileBytes_) + " a start reads back";
    } else if (!WriteFileAtomically(FilePath(), text, &why)) {
        lastSaveError_ = "preferences not saved: " + why;
    } else {
        return true;
    }
    // All three failures end here. The values stay in memory, so a later Save can try again, and
    // the count and error are set before the callback runs.
    ++saveFailures_;
    if (error) *error = lastSaveError_;
    if (onSaveFailed) onSaveFailed(lastSaveError_);
    return false;
}

// Reads the file afresh, so changes not yet saved do not show. A file that is missing, unreadable
// or not valid JSON gives null, as does a store without a folder.
Json PreferenceStore::SnapshotOnDisk() const {
    if (dataDir_.empty()) return nullptr;
    auto text = ReadWholeFile(FilePath());
    if (!text) return nullptr;
    auto parsed = ParseJsonSafely<StoreJson>(*text, nullptr);
    return parsed ? Json(*parsed) : Json(nullptr);
}

}  // namespace engine
