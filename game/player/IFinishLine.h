#pragma once
// Whatever reaches a finish line.

namespace game {

class IFinishLine {
public:
    virtual ~IFinishLine() = default;
    virtual void CrashFinishLine() = 0;
};

}  // namespace game
