#pragma once
// Something a door acts on when it runs into it: true for a plus door, false for a minus door.

namespace game {

class IDoor {
public:
    virtual ~IDoor() = default;
    virtual void DoorCrash(bool doorStatus) = 0;
};

}  // namespace game
