#pragma once
// Plays an InputScript: each event applies in the first frame whose real time reaches its t,
// in script order. Clicks go to the world's EventSystem by object path and app events to the
// world; a click that finds nothing to press is reported in Problems() and on stderr.

#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"

namespace engine {

class InputScriptSource : public InputSource {
public:
    explicit InputScriptSource(InputScript script) : script_(std::move(script)) {}

    void Poll(World& world, Input& input) override;
    // Every event applied and every key hold released.
    bool Finished() const override;

    const InputScript& Script() const { return script_; }
    size_t AppliedCount() const { return next_; }
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    struct Release {
        double t;
        std::string key;
    };

    void Apply(const ScriptEvent& e, size_t index, World& world, Input& input);

    InputScript script_;
    size_t next_ = 0;
    std::vector<Release> releases_;  // key holds in order of their end
    std::vector<std::string> problems_;
};

}  // namespace engine
