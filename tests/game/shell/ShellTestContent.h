#pragma once
// A content folder holding the shell's own content files (context template, configuration,
// fades, splash and menu scenes) next to stand-ins for the parts other folders author: an
// interface root and a "Level" scene whose probe does what a level start does with the context.

#include <string>

#include "engine/loop/World.h"
#include "tests/support/ContentDir.h"

namespace shelltest {

// Written by the level probe each time a "Level" scene starts.
inline constexpr const char* kLevelStartedLine = "probe: level started";

class ShellContent {
public:
    ShellContent();
    engine::WorldConfig Config(const std::string& dataDir = {}) const;
    test::ContentDir& Dir() { return dir_; }

private:
    test::ContentDir dir_;
};

// Lines of the world's debug log that contain text.
int LogCount(engine::World& world, const std::string& text);

}  // namespace shelltest
