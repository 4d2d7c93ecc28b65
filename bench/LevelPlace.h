#pragma once
// The number the player sees for a level asset, read from the shipped level order, so a benchmark
// plays the same level wherever the order puts it.

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bench {

// The level number that plays "Levels/Lv<asset>", or 0 when the order does not hold it.
inline int PlaceOf(int asset) {
    std::ifstream in(std::string(ZUVO_BENCH_CONTENT) + "/assets/Config/GameConfig.json");
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_discarded()) return 0;
    const auto order = config["fields"]["levelOrder"].get<std::vector<int>>();
    const auto it = std::find(order.begin(), order.end(), asset);
    return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

}  // namespace bench
