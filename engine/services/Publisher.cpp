/*
 * Appends one JSON object per call to events_, so the array keeps the order of the calls.
 */
#include "engine/services/Publisher.h"

namespace engine {

void Publisher::LevelStarted(std::string levelText) {
    events_.push_back({{"event", "levelStarted"}, {"level", std::move(levelText)}});
}

void Publisher::LevelFinished(bool completed, int score, Json properties) {
    Json event = {{"event", "levelFinished"}, {"completed", completed}, {"score", score}};
    // Null, the default argument, and an empty object both count as not given, so the key is left
    // out.
    if (!properties.is_null() && !properties.empty()) event["properties"] = std::move(properties);
    events_.push_back(std::move(event));
}

void Publisher::RewardedOffer(std::string placement) {
    events_.push_back({{"event", "rewardedOffer"}, {"placement", std::move(placement)}, {"completed", true}});
}

}  // namespace engine
