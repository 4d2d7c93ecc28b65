#pragma once
// Whatever runs through a door; status is true for a door that adds, false for one that takes.

namespace game {

class IDoor {
public:
    virtual ~IDoor() = default;
    virtual void DoorCrash(bool status) = 0;
};

}  // namespace game
