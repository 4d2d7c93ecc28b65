#pragma once
// One process at a time keeps its saves in a data folder: two runs saving into one folder would
// each overwrite the other's progress. The lock is advisory (flock on "<dataDir>/.lock") and is
// let go by the kernel when the process ends, however it ends.

#include <string>

namespace engine {

class DataDirLock {
public:
    DataDirLock() = default;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    ~DataDirLock();

    // Makes the folder if needed and takes its lock without waiting. False with a readable error
    // when another process holds it or the folder cannot be used.
    bool Acquire(const std::string& dataDir, std::string* error = nullptr);
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
