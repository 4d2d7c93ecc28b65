#pragma once
// What keeps a run from losing the player's progress on the way in and out: one process per data
// folder, quit signals that save and report like a normal quit, and a clear word when saves fail.

#include <functional>
#include <string>

#include "engine/prefs/DataDirLock.h"

namespace engine {
class PreferenceStore;
}

namespace app {

// Takes the data folder's lock, or prints why not (another zuvo has it) and returns false.
bool LockDataFolder(const std::string& dataDir, engine::DataDirLock& lock);

// After this, SIGTERM, SIGINT and SIGHUP (headless) or SIGHUP alone (a window, whose library turns
// the other two into a close request) only raise a flag that the run loop reads as a quit.
void CatchQuitSignals(bool headless);
bool QuitSignalled();

// Prints the first refused save of a run, and each new reason, on stderr as it happens, and
// passes the same line to alsoTell (a window's notice) when given.
void ReportSaveFailures(engine::PreferenceStore& prefs, std::function<void(const std::string&)> alsoTell = {});
// 0, or 3 with a line on stderr when the run tried to save and every save was refused.
int SaveOutcome(const engine::PreferenceStore& prefs);

}  // namespace app
