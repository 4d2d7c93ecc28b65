#pragma once
// The first frame of each moment a player should see while the bot plays: each camera switch,
// the finish confetti, a pickup burst, the king's punch, the runner's first hand sign. The run
// report lists them, so pictures can be taken at them (scripts/moments.sh).

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class World;
}

namespace game::bot {

class Moments {
public:
    // Notes what is on at this frame; a moment keeps the first frame it was seen at.
    void Look(engine::World& world);
    void Clear() { first_.clear(); }
    // run["moments"] = {name: frame}.
    void Write(nlohmann::json& run) const;

private:
    void Note_(const std::string& name, long frame);
    std::map<std::string, long> first_;
};

}  // namespace game::bot
