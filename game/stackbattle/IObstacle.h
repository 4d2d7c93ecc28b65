#pragma once
// Something a numbered obstacle switches off when it runs into it (a bullet).

namespace game {

class IObstacle {
public:
    virtual ~IObstacle() = default;
    virtual void CrashObstacle() = 0;
};

}  // namespace game
