#pragma once
// Ten daily reminders at midday, scheduled when the component first runs; each run replaces the
// series of the one before, so every start of the app pushes the reminders forward.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/shell/GameDatas.h"

namespace game {

class LocalNotificationScript : public engine::Component {
public:
    std::shared_ptr<GameDatas> gameData;
    // The wall clock; tests set a fixed moment.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };

    void Started() override;

    void SetRetentionNotifications();
    void SetNotification(const std::string& title, const std::string& message, int minutes,
                         const std::string& iconName, const std::string& id);
    void RemoveNotification();

    // Minutes from now to midday of the next day at the current minute: (36 - local hour) * 60.
    static int MinutesToNextMidday(std::chrono::system_clock::time_point now);
};

}  // namespace game
