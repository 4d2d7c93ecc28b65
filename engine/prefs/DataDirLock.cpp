/*
 * Ties an exclusive lock on a data folder to the open descriptor in fd_, where -1 means none is
 * held. Acquire makes the folder, opens the lock file and tries the lock once. Closing the
 * descriptor lets go, and a move hands it over so that one object closes it.
 */
#include "engine/prefs/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataDirLock::Acquire(const std::string& dataDir, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return fail("cannot create the data folder " + dataDir + ": " + ec.message());
    const std::string path = (std::filesystem::path(dataDir) / ".lock").string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot open " + path + ": " + std::error_code(errno, std::generic_category()).message());
    // flock belongs to this open of the file, so a second Acquire on the same folder is refused
    // even within one process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return fail("another zuvo is already using the data folder " + dataDir +
                        "; close it first, or give this one its own --data-dir");
        return fail("cannot lock " + path + ": " + std::error_code(err, std::generic_category()).message());
    }
    // An earlier lock is given up only once the new one is held; a failed Acquire leaves it in
    // place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}

}  // namespace engine
