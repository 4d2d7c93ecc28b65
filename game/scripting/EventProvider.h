#pragma once
// Base of components that hook themselves to an event source as soon as they exist.

#include "engine/scene/Component.h"

namespace game {

class EventProvider : public engine::Component {
public:
    void Created() override { Subscribe(); }

protected:
    virtual void Subscribe() = 0;
};

}  // namespace game
