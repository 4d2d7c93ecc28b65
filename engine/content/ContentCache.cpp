#include "engine/content/ContentCache.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <optional>
#include <string_view>
#include <system_error>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "engine/content/CompactJson.h"
#include "engine/content/SafeRead.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Bumped whenever the compact form changes, so old files are simply not found.
constexpr std::string_view kMagic = "zuvo compact json 1\n";
constexpr int kKeptDays = 30;

struct Digest {
    std::uint64_t low = 0, high = 0;
    bool operator==(const Digest&) const = default;
};

Digest DigestOf(std::string_view bytes) {
    const XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
    return {h.low64, h.high64};
}

std::string HexName(const Digest& d) {
    char name[40];
    std::snprintf(name, sizeof name, "%016llx%016llx", static_cast<unsigned long long>(d.high),
                  static_cast<unsigned long long>(d.low));
    return name;
}

fs::path DefaultFolder() {
    if (const char* set = std::getenv("ZUVO_CONTENT_CACHE")) {
        const std::string_view v = set;
        return v.empty() || v == "off" ? fs::path() : fs::path(v);
    }
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "zuvo" / "content";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "zuvo" / "content";
    return {};
}

std::mutex folderLock;
std::optional<fs::path>& Folder() {
    static std::optional<fs::path> folder;
    return folder;
}

// The header: magic, the text's length, then a hash of the payload, so a cut or damaged file is
// read as missing rather than as content.
struct Header {
    std::uint64_t textBytes;
    std::uint64_t payloadHash;
};

// A kept payload, checked against its magic, the source's length and the payload's hash.
std::optional<std::string> ReadKeptPayload(const fs::path& kept, std::string_view magic, std::size_t textBytes) {
    auto bytes = ReadRegularFile(kept.string(), 2 * kMaxContentFileBytes, nullptr);
    if (!bytes || bytes->size() < magic.size() + sizeof(Header)) return std::nullopt;
    const std::string_view all = *bytes;
    if (all.substr(0, magic.size()) != magic) return std::nullopt;
    Header header{};
    std::memcpy(&header, all.data() + magic.size(), sizeof header);
    const std::string_view payload = all.substr(magic.size() + sizeof header);
    if (header.textBytes != textBytes || header.payloadHash != XXH3_64bits(payload.data(), payload.size()))
        return std::nullopt;
    return std::string(payload);
}

std::optional<Json> ReadKept(const fs::path& kept, std::size_t textBytes) {
    auto payload = ReadKeptPayload(kept, kMagic, textBytes);
    if (!payload) return std::nullopt;
    return DecodeCompactJson(*payload, kMaxJsonDepth);
}

// Forms of texts no longer in use pile up as content is edited. The first write of a process
// to a folder also clears what was written there more than a month ago (a form still in use is
// made again at the next start), leftovers of interrupted writes included.
void ClearOldForms(const fs::path& folder) {
    static std::mutex lock;
    static std::set<fs::path> cleared;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!cleared.insert(folder).second) return;
    }
    const auto before = fs::file_time_type::clock::now() - std::chrono::hours(24 * kKeptDays);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code own;
        if (it->is_regular_file(own) && it->last_write_time(own) < before && !own) fs::remove(it->path(), own);
    }
}

// Best effort: a cache that cannot be written only costs the next start its parse. Written to a
// file of its own and renamed, so a reader never sees half of one.
void KeepPayload(const fs::path& folder, const fs::path& kept, std::string_view magic, std::size_t textBytes,
                 std::string_view payload) {
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    fs::create_directories(folder, ec);
    ClearOldForms(folder);
    const Header header{textBytes, XXH3_64bits(payload.data(), payload.size())};
    std::string bytes(magic);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += payload;
    const fs::path temp = kept.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) {
        fs::remove(temp, ec);
        return;
    }
    fs::rename(temp, kept, ec);
    if (ec) fs::remove(temp, ec);
}

}  // namespace

void SetContentCacheFolder(fs::path folder) {
    std::lock_guard<std::mutex> hold(folderLock);
    Folder() = std::move(folder);
}

fs::path ContentCacheFolder() {
    std::lock_guard<std::mutex> hold(folderLock);
    if (!Folder()) Folder() = DefaultFolder();
    return *Folder();
}

std::shared_ptr<const Json> ParsedContentFile(const fs::path& file, std::string* error) {
    struct Parsed {
        Digest digest;
        std::shared_ptr<const Json> json;
    };
    static std::mutex lock;
    // Kept for the whole process and never taken apart: freeing every node of every parsed file
    // at exit is a large share of a short run, and the memory goes back with the process.
    static auto& parsed = *new std::map<std::string, Parsed, std::less<>>;

    auto text = ReadRegularFile(file.string(), kMaxContentFileBytes, error);
    if (!text) return nullptr;
    const Digest digest = DigestOf(*text);
    const std::string key = file.string();
    {
        std::lock_guard<std::mutex> hold(lock);
        auto it = parsed.find(key);
        if (it != parsed.end() && it->second.digest == digest) return it->second.json;
    }

    const fs::path folder = ContentCacheFolder();
    const fs::path kept = folder.empty() ? fs::path() : folder / (HexName(digest) + ".zjc");
    std::optional<Json> json = kept.empty() ? std::nullopt : ReadKept(kept, text->size());
    if (!json) {
        json = ParseJsonSafely<Json>(*text, error);
        if (!json) return nullptr;
        if (!kept.empty()) KeepPayload(folder, kept, kMagic, text->size(), EncodeCompactJson(*json));
    }
    auto shared = std::make_shared<const Json>(std::move(*json));
    std::lock_guard<std::mutex> hold(lock);
    parsed[key] = Parsed{digest, shared};
    return shared;
}

std::optional<std::string> KeptForm(std::string_view source, std::string_view kind) {
    const fs::path folder = ContentCacheFolder();
    if (folder.empty()) return std::nullopt;
    const std::string magic = "zuvo kept " + std::string(kind) + "\n";
    return ReadKeptPayload(folder / (HexName(DigestOf(source)) + "." + std::string(kind)), magic, source.size());
}

void KeepForm(std::string_view source, std::string_view kind, std::string_view form) {
    const fs::path folder = ContentCacheFolder();
    if (folder.empty()) return;
    const std::string magic = "zuvo kept " + std::string(kind) + "\n";
    KeepPayload(folder, folder / (HexName(DigestOf(source)) + "." + std::string(kind)), magic, source.size(), form);
}

}  // namespace engine
