/*
 * Keeps channels and pending notifications in memory and mirrors them to one JSON file.
 * Construction loads that file; later changes go through Persist, which writes the whole state at
 * once or, inside a batch, leaves it to the outermost Batch to write on closing. A load takes over
 * either everything or nothing: a file that fails to read, parse or pass the shape checks is moved
 * aside if possible and described in loadProblem_. With an empty data folder, loading and writing
 * return early.
 */
#include "engine/services/Notifications.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/content/SafeRead.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/reflect/Reflect.h"

namespace engine {

namespace {

constexpr const char* kFileName = "notifications.json";

// Thrown when the text is valid JSON but not the layout Write produces; Load catches it and
// reports the message.
struct ShapeError {
    std::string message;
};

const Json& Member(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw ShapeError{std::string("missing \"") + key + "\""};
    // The reference points into object, so it is valid only as long as the parsed document is.
    return *it;
}

std::string Text(const Json& object, const char* key) {
    const Json& v = Member(object, key);
    if (!v.is_string()) throw ShapeError{std::string("\"") + key + "\" is not a text"};
    return v.get<std::string>();
}

std::int64_t Whole(const Json& object, const char* key, std::int64_t min, std::int64_t max) {
    const Json& v = Member(object, key);
    // An unsigned value above max is refused before the conversion to int64, where
    // 18446744073709551615 would turn into -1 and pass a range that reaches below zero, as
    // fireTime's does. Casting max to unsigned relies on it not being negative. 3.0 is refused
    // too, since the parser stores it as a float.
    if (!v.is_number_integer() ||
        (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)))
        throw ShapeError{std::string("\"") + key + "\" is not a whole number in range"};
    auto n = v.get<std::int64_t>();
    if (n < min || n > max) throw ShapeError{std::string("\"") + key + "\" is out of range"};
    return n;
}

}  // namespace

Notifications::Notifications(std::string dataDir) : dataDir_(std::move(dataDir)) {
    Load();
}

std::string Notifications::FilePath() const {
    if (dataDir_.empty()) return {};
    return (std::filesystem::path(dataDir_) / kFileName).string();
}

void Notifications::Load() {
    if (dataDir_.empty()) return;
    const std::string path = FilePath();
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and goes on to be read. A missing file is no problem and leaves the defaults.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;

    RemoveStaleTemp(path);
    std::string problem;
    std::optional<std::string> text = ReadWholeFile(path, &problem);
    std::optional<Json> parsed;
    if (text) parsed = ParseJsonSafely<Json>(*text, &problem);
    if (parsed) {
        try {
            const Json& root = *parsed;
            if (!root.is_object()) throw ShapeError{"the file is not a JSON object"};
            int nextId = static_cast<int>(Whole(root, "nextId", 1, std::numeric_limits<int>::max()));
            // Filled as locals and moved into the members only after the last check, so a bad
            // entry halfway through leaves the object empty rather than half loaded.
            std::vector<NotificationChannel> channels;
            std::vector<ScheduledNotification> pending;
            const Json& channelList = Member(root, "channels");
            const Json& pendingList = Member(root, "pending");
            if (!channelList.is_array() || !pendingList.is_array())
                throw ShapeError{"\"channels\" and \"pending\" must be lists"};
            for (const Json& c : channelList) {
                if (!c.is_object()) throw ShapeError{"a channel is not an object"};
                NotificationChannel channel{Text(c, "id"), Text(c, "name"), Text(c, "description")};
                // Files written before channels had an importance keep the default.
                if (c.contains("importance")) channel.importance = static_cast<int>(Whole(c, "importance", 0, 5));
                channels.push_back(std::move(channel));
            }
            // With nextId 3 in the file and a pending id 7, nextId ends up as 8; a pending id of 2
            // would leave it at 3.
            for (const Json& n : pendingList) {
                if (!n.is_object()) throw ShapeError{"a notification is not an object"};
                ScheduledNotification s;
                s.id = static_cast<int>(Whole(n, "id", 1, std::numeric_limits<int>::max()));
                s.title = Text(n, "title");
                s.text = Text(n, "text");
                s.smallIcon = Text(n, "smallIcon");
                s.largeIcon = Text(n, "largeIcon");
                s.fireTimeSeconds = Whole(n, "fireTime", std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max());
                // Never hand out an id that is already pending, whatever nextId says.
                if (s.id >= nextId) nextId = s.id == std::numeric_limits<int>::max() ? s.id : s.id + 1;
                pending.push_back(std::move(s));
            }
            nextId_ = nextId;
            channels_ = std::move(channels);
            pending_ = std::move(pending);
            return;
        } catch (const Json::exception& e) {
            problem = DescribeJsonFailure(*text, e);
        } catch (const ShapeError& e) {
            problem = e.message;
        }
    }

    std::string moveError;
    // Reached only when loading failed. The next Write goes to this same path, so moving the file
    // first keeps its content from being replaced.
    std::string aside = MoveFileAside(path, std::chrono::system_clock::now(), &moveError);
    loadProblem_ =
        "notifications in " + path + " could not be read (" + problem + "); " +
        (aside.empty() ? "it could not be moved aside (" + moveError + ")" : "it was moved to " + aside) +
        " and none are pending";
}

Notifications::Batch::Batch(Notifications& notifications) : notifications_(notifications) {
    ++notifications_.openBatches_;
}

Notifications::Batch::~Batch() {
    // With two nested batches the count goes 1, 2, 1, 0, and only the last step writes, provided
    // something changed meanwhile. The batch holds a reference, so the Notifications object must
    // outlive it.
    if (--notifications_.openBatches_ == 0 && notifications_.unwritten_) notifications_.Write();
}

void Notifications::Persist() {
    if (openBatches_ > 0) {
        unwritten_ = true;
        return;
    }
    Write();
}

void Notifications::Write() {
    // The flag is cleared even if the write below fails; the failure stays in lastSaveError_, and
    // the next change writes the full state again.
    unwritten_ = false;
    lastSaveError_.clear();
    if (dataDir_.empty()) return;
    Json channels = Json::array();
    for (const auto& c : channels_)
        channels.push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    Json pending = Json::array();
    for (const auto& n : pending_)
        pending.push_back({{"id", n.id},
                           {"title", n.title},
                           {"text", n.text},
                           {"smallIcon", n.smallIcon},
                           {"largeIcon", n.largeIcon},
                           {"fireTime", n.fireTimeSeconds}});
    Json root = {{"nextId", nextId_}, {"channels", std::move(channels)}, {"pending", std::move(pending)}};
    std::string why;
    // With the replace handler, invalid UTF-8 in a title or text becomes U+FFFD instead of making
    // dump throw. That matters because Write can run in Batch's destructor, where an escaping
    // exception would end the program.
    if (!WriteFileAtomically(FilePath(), root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                             &why))
        lastSaveError_ = "notifications not saved: " + why;
}

std::optional<std::string> Notifications::LoadProblem() {
    return std::exchange(loadProblem_, std::nullopt);
}

void Notifications::RegisterChannel(std::string id, std::string name, std::string description, int importance) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
    // A known id is updated in place, so the channel keeps its position in the list.
    if (it != channels_.end()) {
        it->name = std::move(name);
        it->description = std::move(description);
        it->importance = importance;
    } else {
        channels_.push_back({std::move(id), std::move(name), std::move(description), importance});
    }
    Persist();
}

int Notifications::Schedule(std::string title, std::string text, std::string smallIcon, std::string largeIcon,
                            std::chrono::system_clock::time_point fireTime) {
    // floor rounds towards the earlier second on both sides of the epoch: 1.9 s becomes 1 and -0.5
    // s becomes -1, where a plain duration_cast would give 0.
    auto seconds = std::chrono::floor<std::chrono::seconds>(fireTime.time_since_epoch()).count();
    return Schedule(std::move(title), std::move(text), std::move(smallIcon), std::move(largeIcon),
                    static_cast<std::int64_t>(seconds));
}

int Notifications::Schedule(std::string title, std::string text, std::string smallIcon, std::string largeIcon,
                            std::int64_t fireTimeSecondsSinceEpoch) {
    ScheduledNotification n;
    n.id = nextId_;
    if (nextId_ < std::numeric_limits<int>::max()) ++nextId_;
    n.title = std::move(title);
    n.text = std::move(text);
    n.smallIcon = std::move(smallIcon);
    n.largeIcon = std::move(largeIcon);
    n.fireTimeSeconds = fireTimeSecondsSinceEpoch;
    pending_.push_back(std::move(n));
    Persist();
    return pending_.back().id;
}

bool Notifications::Cancel(int id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& n) { return n.id == id; });
    // An unknown id returns before Persist, so it causes no write.
    if (it == pending_.end()) return false;
    pending_.erase(it);
    Persist();
    return true;
}

void Notifications::CancelAll() {
    // nextId_ is left alone, so ids of cancelled notifications are not handed out again.
    pending_.clear();
    Persist();
}

}  // namespace engine
