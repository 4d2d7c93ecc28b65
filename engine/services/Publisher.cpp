/*
 * Turns each reported call into one JSON object and appends it through Add, which keeps the
 * history bounded.
 */
#include "engine/services/Publisher.h"

#include <cstddef>
#include <utility>

namespace engine {

void Publisher::Add(Json event) {
    // At 20000 events the oldest 10000 go in one erase, so the next one comes only after 10000
    // more adds.
    if (events_.size() >= kMaxEvents) {
        const auto drop = static_cast<std::ptrdiff_t>(kMaxEvents / 2);
        events_.erase(events_.begin(), events_.begin() + drop);
        dropped_ += drop;
    }
    events_.push_back(std::move(event));
}

void Publisher::LevelStarted(std::string levelText) {
    Add({{"event", "levelStarted"}, {"level", std::move(levelText)}});
}

void Publisher::LevelFinished(bool completed, int score, Json properties) {
    Json event = {{"event", "levelFinished"}, {"completed", completed}, {"score", score}};
    // Null or empty properties leave the key out, so a reader cannot count on it.
    if (!properties.is_null() && !properties.empty()) event["properties"] = std::move(properties);
    Add(std::move(event));
}

void Publisher::RewardedOffer(std::string placement) {
    Add({{"event", "rewardedOffer"}, {"placement", std::move(placement)}, {"completed", true}});
}

}  // namespace engine
