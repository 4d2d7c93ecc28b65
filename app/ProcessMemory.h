#pragma once
// The process's own memory figures, as the kernel counts them (Linux; 0 elsewhere).

namespace app {

// The largest resident set the process has had so far, in KiB.
long PeakResidentKb();

}  // namespace app
