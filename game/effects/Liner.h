#pragma once
// Drifts its object steadily toward world left.

#include "engine/scene/Component.h"

namespace game {

class Liner : public engine::Component {
public:
    float speed = 0.7f;

    void Frame() override;
};

}  // namespace game
