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

    // The events so far, oldest first (a JSON array): the latest kMaxEvents of a long run, with
    // DroppedEvents() counting the ones let go.
    static constexpr size_t kMaxEvents = 20000;
    const Json& Events() const { return events_; }
    long DroppedEvents() const { return dropped_; }
    void Clear() {
        events_ = Json::array();
        dropped_ = 0;
    }

private:
    void Add(Json event);

    Json events_ = Json::array();
    long dropped_ = 0;
};

}  // namespace engine
