#pragma once
// Hook for a rating prompt after a completed level; the game shows none.

#include "engine/scene/Component.h"

namespace game {

class RateUs : public engine::Component {
public:
    void CallRateUs();
};

}  // namespace game
