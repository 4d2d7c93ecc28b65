#pragma once
// Stand-in for the publisher's progression reporting: records each call as a JSON event, in order.

#include <string>

#include "engine/reflect/Reflect.h"  // Json

namespace engine {

class Publisher {
public:
    // {"event": "levelStarted", "level": levelText}
    void LevelStarted(std::string levelText);
    // {"event": "levelFinished", "completed": ..., "score": ...}, plus "properties" when given.
    void LevelFinished(bool completed, int score, Json properties = {});

    // There is no ad network: a rewarded offer always completes at once. Records
    // {"event": "rewardedOffer", "placement": placement, "completed": true}; the caller then
    // grants the reward.
    void RewardedOffer(std::string placement);

    // Every event so far, oldest first (a JSON array).
    const Json& Events() const { return events_; }
    void Clear() { events_ = Json::array(); }

private:
    Json events_ = Json::array();
};

}  // namespace engine
