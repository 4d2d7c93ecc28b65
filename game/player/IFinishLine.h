#pragma once
// Something that reacts to reaching a finish line.

namespace game {

class IFinishLine {
public:
    virtual ~IFinishLine() = default;
    virtual void CrashFinishLine() = 0;
};

}  // namespace game
