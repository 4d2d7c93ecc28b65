#pragma once
// Wraps a live source and writes down what it delivers, so a session can be replayed as an
// InputScript. Events that a script would refuse (a move for a finger that is not down) are
// left out, so the result always loads.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/input/RawInputEvent.h"

namespace engine {

class InputRecorder : public InputSource {
public:
    explicit InputRecorder(std::unique_ptr<InputSource> inner) : inner_(std::move(inner)) {}

    void Poll(World& world, Input& input) override;
    bool Finished() const override { return inner_ && inner_->Finished(); }

    // For the window layer: things that are not raw pointer or key events.
    void RecordClick(double t, std::string path);
    void RecordApp(double t, ScriptAppAction action);

    // What was recorded so far; keys still held are written as held until now.
    InputScript Script() const;

private:
    void Record(double t, const RawInputEvent& e);

    std::unique_ptr<InputSource> inner_;
    std::vector<ScriptEvent> events_;
    std::map<std::string, size_t> heldKeys_;  // key -> index of its event
    std::set<int> fingersDown_;
    bool mouseDown_ = false;
    double lastT_ = 0;
};

}  // namespace engine
