#pragma once
// Seats an audience: the opponent takes its own place, then each of the first audienceCount
// members takes a different one of three places, drawn at random.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class PlacementManager : public engine::Component {
public:
    static constexpr int kPlaces = 3;

    int audienceCount = 2;
    std::vector<engine::Ref<engine::GameObject>> places;
    std::vector<engine::Ref<engine::GameObject>> audiences;
    engine::Ref<engine::GameObject> opponent;
    engine::Ref<engine::GameObject> opponentPlace;
    bool isEnableOn = false;

    void Started() override;
    void Enabled() override;
    void Seat();
};

}  // namespace game
