#pragma once
// Where the raw events of a frame come from: a live window, a script, a recorder wrapping
// either. Input polls its source once per frame, first thing after the clocks advance.

namespace engine {

class Input;
class World;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Pushes this frame's raw events into input (Input::Push and its helpers). It may also act
    // on the world directly for things that are not pointer or key state (app events, clicks).
    virtual void Poll(World& world, Input& input) = 0;
    // True once the source has nothing more to give (a script that has played out).
    virtual bool Finished() const { return false; }
};

}  // namespace engine
