#pragma once
// Stand-ins for what a phone platform gives the game (publisher reporting, analytics, local
// notifications, haptics, a log). Each records what it receives so tests and the run report can
// see it.

#include <string>

#include "engine/services/Analytics.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Haptics.h"
#include "engine/services/Notifications.h"
#include "engine/services/Publisher.h"

namespace engine {

class Services {
public:
    // dataDir holds what must outlive the run (scheduled notifications); empty: nothing is saved.
    explicit Services(std::string dataDir);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Publisher& publisher() { return publisher_; }
    Analytics& analytics() { return analytics_; }
    Notifications& notifications() { return notifications_; }
    Haptics& haptics() { return haptics_; }
    DebugLog& log() { return log_; }

    const std::string& DataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    DebugLog log_;
    Publisher publisher_;
    Analytics analytics_;
    Notifications notifications_;
    Haptics haptics_;
};

}  // namespace engine
