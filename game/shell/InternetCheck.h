#pragma once
// On the "no connection" notice: hides it as soon as there is a connection.

#include "engine/scene/Component.h"

namespace game {

class InternetCheck : public engine::Component {
public:
    void Frame() override;
};

}  // namespace game
