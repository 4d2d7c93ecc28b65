#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/content/SafeRead.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new file is in
// place either way, so a failure here is not reported.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Whether path is a regular file (not a link) whose bytes are exactly text.
bool HoldsExactly(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == text.size();
    std::vector<char> buffer(same ? text.size() + 1 : 0);
    std::size_t got = 0;
    while (same && got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return same && got == text.size() && std::equal(text.begin(), text.end(), buffer.begin());
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error) {
    // Saves repeat unchanged state often (every level start); the file already holds it, safely,
    // so there is nothing to write or wait for.
    if (HoldsExactly(path, text)) return true;
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail(error, "cannot create folder " + folder.string() + ": " + ec.message());

    // The temporary file is made fresh: a stale one (a crash mid-save) or a planted link is
    // removed first, and O_EXCL | O_NOFOLLOW refuse anything that appears in between, so the
    // save never writes through a link to somewhere else.
    const std::string tmp = TempPathFor(path);
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot write " + tmp + ": " + ErrnoText(errno));
    bool ok = WriteAll(fd, text);
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + tmp + ": " + ErrnoText(err));
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot replace " + path + ": " + ErrnoText(err));
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    return ReadRegularFile(path, kMaxDataFileBytes, error);
}

std::string TempPathFor(const std::string& path) {
    // Each process stages under its own name, so one process never renames or removes another's
    // half-written file.
    return path + ".tmp-" + std::to_string(::getpid());
}

void RemoveStaleTemp(const std::string& path) {
    // Whoever opens the store owns its folder (see DataDirLock), so any staged file left there is
    // from a process that died mid-save, as is one of the older plain ".tmp" name.
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == prefix || name.rfind(prefix + "-", 0) == 0) ::unlink(entry.path().c_str());
    }
}

namespace {

// Files moved aside before for path, oldest first.
std::vector<fs::path> KeptAside(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".bad-";
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code ec;
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code timeError;
        found.emplace_back(fs::last_write_time(entry.path(), timeError), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

}  // namespace

namespace {

// A free name path + ".bad-<stamp>[-n]", after removing the oldest so that with the new one at most
// keep remain; empty with a readable error when every name of that second is taken.
std::string FreeAsideName(const std::string& path, std::chrono::system_clock::time_point now, int keep,
                          std::string* error) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    const std::string base = path + ".bad-" + stamp;

    // Only the newest few are worth keeping; making room first also frees a name for this one.
    if (keep < 1) keep = 1;
    auto older = KeptAside(fs::path(path));
    for (size_t i = 0; i + static_cast<size_t>(keep) <= older.size(); ++i) {
        std::error_code ec;
        fs::remove(older[i], ec);
    }

    for (int n = 0; n < 1000; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
    Fail(error, "too many files named " + base + "-<n>");
    return {};
}

}  // namespace

std::string MoveFileAside(const std::string& path, std::chrono::system_clock::time_point now,
                          std::string* error, int keep) {
    std::string why;
    std::string candidate = FreeAsideName(path, now, keep, &why);
    if (candidate.empty()) {
        Fail(error, "cannot move " + path + " aside: " + why);
        return {};
    }
    if (std::rename(path.c_str(), candidate.c_str()) != 0) {
        Fail(error, "cannot move " + path + " aside: " + ErrnoText(errno));
        return {};
    }
    return candidate;
}

std::string KeepTextAside(const std::string& path, std::string_view text, std::chrono::system_clock::time_point now,
                          std::string* error, int keep) {
    std::string why;
    std::string candidate = FreeAsideName(path, now, keep, &why);
    if (candidate.empty() || !WriteFileAtomically(candidate, text, &why)) {
        Fail(error, "cannot keep a copy of " + path + ": " + why);
        return {};
    }
    return candidate;
}

}  // namespace engine
