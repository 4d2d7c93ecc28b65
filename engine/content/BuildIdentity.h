#pragma once
// The running program's build identity (the linker's build-id note, as hex), or empty when it
// has none. Forms kept across starts whose reading code may change with any build are keyed by
// it, so a rebuilt program never serves what an older one made.

#include <string>

namespace engine {

const std::string& ProgramBuildIdentity();

}  // namespace engine
