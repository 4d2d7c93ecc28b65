#pragma once
// The run report's account of the level just played. A component that owns one of the level's
// counters implements RunStatsSource and writes that counter under its own field's name; the
// report asks every live source in the scene when the level ends. There is no second set of
// counters: a source reads the fields the game itself keeps.

#include <nlohmann/json.hpp>

namespace game {

class RunStatsSource {
public:
    virtual ~RunStatsSource() = default;
    virtual void WriteRunStats(nlohmann::json& run) const = 0;
};

}  // namespace game
