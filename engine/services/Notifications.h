#pragma once
// Stand-in for the device's local notifications. What is scheduled is kept in
// <dataDir>/notifications.json (written the crash-safe way after every change, or once at the
// end of a batch of changes), so ids stay unique across runs; with an empty dataDir everything
// stays in memory.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // On the platform's 0..5 scale (4: high); badges, lights, vibration and do-not-disturb
    // bypass are never asked for, so the stand-in keeps no switches for them.
    int importance = 3;
    bool operator==(const NotificationChannel&) const = default;
};

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTimeSeconds = 0;  // since the epoch

    std::chrono::system_clock::time_point FireTime() const {
        return std::chrono::system_clock::time_point(std::chrono::seconds(fireTimeSeconds));
    }
};

class Notifications {
public:
    explicit Notifications(std::string dataDir);

    // While a batch is open, changes are written once, when the outermost batch closes: a series
    // of reminders costs one synced write rather than one per change.
    class Batch {
    public:
        explicit Batch(Notifications& notifications);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Notifications& notifications_;
    };

    // Registering an id again updates its name, description and importance.
    void RegisterChannel(std::string id, std::string name, std::string description, int importance = 3);
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    // Returns the notification's id, unique across runs on the same data folder. Fire times are
    // kept to the second.
    int Schedule(std::string title, std::string text, std::string smallIcon, std::string largeIcon,
                 std::chrono::system_clock::time_point fireTime);
    int Schedule(std::string title, std::string text, std::string smallIcon, std::string largeIcon,
                 std::int64_t fireTimeSecondsSinceEpoch);
    // False when no pending notification has that id.
    bool Cancel(int id);
    void CancelAll();
    // Scheduled and not cancelled, in the order they were scheduled.
    const std::vector<ScheduledNotification>& Pending() const { return pending_; }

    // A notifications file that could not be read was moved aside at construction; the message
    // is handed out once.
    std::optional<std::string> LoadProblem();
    // Empty after a successful write (or when nothing is written).
    const std::string& LastSaveError() const { return lastSaveError_; }
    // Empty without a data folder.
    std::string FilePath() const;

private:
    void Load();
    void Persist();
    void Write();

    std::string dataDir_;
    int openBatches_ = 0;
    bool unwritten_ = false;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> pending_;
    std::optional<std::string> loadProblem_;
    std::string lastSaveError_;
};

}  // namespace engine
