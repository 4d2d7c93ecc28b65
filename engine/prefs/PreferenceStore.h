#pragma once
// Small values kept between runs (settings, progress, saved records as text), by key. Each value
// keeps its kind: reading a key as another kind than it was set with gives the default.
//
// Everything lives in one file, <dataDir>/prefs.json, read once at construction and written by
// Save(). With an empty dataDir nothing touches the disk.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/AtomicFile.h"  // kMaxDataFileBytes
#include "engine/reflect/Reflect.h"  // Json

namespace engine {

class PreferenceStore {
public:
    // maxFileBytes: the largest file read back at a start, and so the largest one saved.
    explicit PreferenceStore(std::string dataDir, std::size_t maxFileBytes = kMaxDataFileBytes);

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store so that a crash leaves the previous file or the new one. False with a
    // readable error (also kept in LastSaveError()) when the disk refuses; the values stay in
    // memory either way. Always true without a data folder.
    bool Save(std::string* error = nullptr);
    const std::string& LastSaveError() const { return lastSaveError_; }
    // Saves tried and saves refused since construction, so a run can tell that nothing it did
    // reached the disk.
    int SaveAttempts() const { return saveAttempts_; }
    int SaveFailures() const { return saveFailures_; }
    // Called with the error of each refused save, when it happens (the app tells the player).
    std::function<void(const std::string&)> onSaveFailed;

    // What went wrong reading the file at construction (it was moved aside and the store started
    // empty), handed out once so it is logged once.
    std::optional<std::string> LoadProblem();

    // The file as it is on disk now; null when there is none (never saved, or no data folder).
    Json SnapshotOnDisk() const;

    const std::string& DataDir() const { return dataDir_; }
    // Empty without a data folder.
    std::string FilePath() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void KeepDamagedCopy_(const std::string& path, const std::string& text, const std::vector<std::string>& skipped);
    std::string Serialise() const;

    std::string dataDir_;
    std::size_t maxFileBytes_;
    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::string> loadProblem_;
    std::string lastSaveError_;
    int saveAttempts_ = 0;
    int saveFailures_ = 0;
    bool keepOffDisk_ = false;
};

}  // namespace engine
