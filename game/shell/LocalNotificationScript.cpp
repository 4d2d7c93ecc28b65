/*
 * Schedules a fixed series of retention reminders, provided the player record has notifications
 * turned on. Each reminder's id doubles as a preference key that holds the number the scheduler
 * returned. The next run reads that number to cancel the old reminder before scheduling its
 * replacement, and the preferences are saved once after the whole series.
 */
#include "game/shell/LocalNotificationScript.h"

#include <ctime>

#include "engine/loop/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Notifications.h"
#include "engine/services/Services.h"
#include "game/shell/ZuvoPrefab.h"

namespace game {

ZUVO_COMPONENT(LocalNotificationScript, engine::Component) {
    t.Field("gameData", &LocalNotificationScript::gameData);
    t.Method("SetRetentionNotifications", &LocalNotificationScript::SetRetentionNotifications);
    t.Method("RemoveNotification", &LocalNotificationScript::RemoveNotification);
}

namespace {

// The id names both the notification channel and the preference key, so it must be unique and must
// stay the same between releases for old reminders to be found.
struct Reminder {
    const char* id;
    const char* title;
    const char* text;
};

// Order matters: the position in this table decides the day a reminder is shown.
constexpr Reminder kReminders[] = {
    {"retDay1", "Come and Play", "Spoil Me Darling!"},
    {"retDay2", "You need to be very beautiful", "Shine your character..."},
    {"retDay3", "Are you enough crazy to spoil everybody?", "Be a cute girl, become popular!"},
    {"retDay4", "Tattoos are very interesting, can you collect them?", "Collecting items is very important"},
    {"retDay5", "This mission is yours!", "Today is a very special day. Make up time!"},
    {"retDay6", "Make-up time baby", "Be careful about nail cutters.. They are dangerous"},
    {"retDay7", "Are you ready to fun", "Come and join the game..."},
    {"retDay8", "You are about to become very popular", "Only experts can success it. Is that you?"},
    {"retDay9", "Prove your abilities!", "Just open the game..."},
    {"retDay10", "Show your proven ability to us", "Come back..."},
};

constexpr int kMinutesPerDay = 1440;
constexpr const char* kSmallIcon = "retention";
constexpr const char* kLargeIcon = "large";
constexpr int kImportanceHigh = 4;

}  // namespace

void LocalNotificationScript::Started() {
    SetRetentionNotifications();
}

// Counts to hour 36 of the current local day, which is noon tomorrow, and ignores the minutes. At
// 09:20 this gives 27 * 60 = 1620 minutes, so the result lands at 12:20 tomorrow.
int LocalNotificationScript::MinutesToNextMidday(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return (36 - local.tm_hour) * 60;
}

void LocalNotificationScript::SetRetentionNotifications() {
    // A record that is already set wins; the game context is searched just when there is none.
    if (!gameData)
        if (ZuvoPrefab* context = ZuvoPrefab::FindFor(*this)) gameData = context->gameData;
    if (!gameData || !gameData->notification) return;
    const int toMidday = MinutesToNextMidday(now());
    {
        // The inner scope ends the batch before the preferences are saved.
        engine::Notifications::Batch batch(world().services().notifications());
        // The day count starts at 1, so a full day is added even to the first entry: at 09:20 it
        // is due in 1620 + 1440 = 3060 minutes, and each later entry 1440 minutes after the one
        // before.
        for (int day = 1; const Reminder& r : kReminders)
            SetNotification(r.title, r.text, toMidday + kMinutesPerDay * day++, kSmallIcon, r.id);
    }
    // The numbers must be on disk before anything else can end the run, or the next start could
    // not cancel this series and more than ten would be pending.
    std::string error;
    if (!world().prefs().Save(&error)) world().services().log().Log("reminders not saved: " + error);
}

void LocalNotificationScript::SetNotification(const std::string& title, const std::string& message, int minutes,
                                              const std::string& iconName, const std::string& id) {
    engine::PreferenceStore& prefs = world().prefs();
    engine::Notifications& notifications = world().services().notifications();
    // The old number has to be used before SetInt below overwrites it, as it is the sole handle to
    // the earlier reminder.
    if (prefs.HasKey(id)) notifications.Cancel(prefs.GetInt(id));
    notifications.RegisterChannel(id, id + "Channel", id + "ChannelDescription", kImportanceHigh);
    const int number = notifications.Schedule(title, message, iconName, kLargeIcon, now() + std::chrono::minutes(minutes));
    prefs.SetInt(id, number);
}

// Cancels by the stored numbers and skips ids that were never scheduled. The keys stay in the
// preferences, and the player's notification setting is not changed.
void LocalNotificationScript::RemoveNotification() {
    engine::PreferenceStore& prefs = world().prefs();
    for (const Reminder& r : kReminders)
        if (prefs.HasKey(r.id)) world().services().notifications().Cancel(prefs.GetInt(r.id));
}

}  // namespace game
