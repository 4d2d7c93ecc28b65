#pragma once
// The shipped level order, so tests can name a level by its asset and find the number the player
// sees for it wherever the order puts it.

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

inline std::vector<int> ShippedLevelOrder() {
    std::ifstream in(std::string(ZUVO_TEST_CONTENT) + "/assets/Config/GameConfig.json");
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_discarded()) return {};
    return config["fields"]["levelOrder"].get<std::vector<int>>();
}

// The level number that plays "Levels/Lv<asset>", or 0 when the order does not hold it.
inline int PlaceOf(int asset) {
    const std::vector<int> order = ShippedLevelOrder();
    const auto it = std::find(order.begin(), order.end(), asset);
    return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

}  // namespace test
