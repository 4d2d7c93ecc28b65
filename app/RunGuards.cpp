/*
 * Guards a run's saved progress: it locks the data folder, turns quit signals into a flag and
 * keeps track of refused saves. The signal handler does nothing but store the signal number; the
 * run loop polls it through QuitSignalled and does the saving itself, outside the handler.
 */
#include "app/RunGuards.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/prefs/PreferenceStore.h"

namespace app {

namespace {

volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int signal) {
    quitSignal = signal;
}

void Catch(int signal) {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

bool LockDataFolder(const std::string& dataDir, engine::DataDirLock& lock) {
    std::string error;
    if (lock.Acquire(dataDir, &error)) return true;
    std::fprintf(stderr, "zuvo: %s\n", error.c_str());
    return false;
}

void CatchQuitSignals(bool headless) {
    Catch(SIGHUP);
    if (!headless) return;
    Catch(SIGTERM);
    Catch(SIGINT);
}

bool QuitSignalled() {
    return quitSignal != 0;
}

void ReportSaveFailures(engine::PreferenceStore& prefs, std::function<void(const std::string&)> alsoTell) {
    // Shared, because a std::function may be copied and the copies must agree on the last reason.
    // Reasons A, A, B, A print three lines.
    auto last = std::make_shared<std::string>();
    prefs.onSaveFailed = [last, alsoTell = std::move(alsoTell)](const std::string& error) {
        if (error == *last) return;
        *last = error;
        std::fprintf(stderr, "zuvo: %s\n", error.c_str());
        if (alsoTell) alsoTell(error);
    };
}

int SaveOutcome(const engine::PreferenceStore& prefs) {
    // One successful save is enough for 0: 4 refusals in 5 attempts pass, 5 in 5 give 3.
    if (prefs.SaveAttempts() == 0 || prefs.SaveFailures() < prefs.SaveAttempts()) return 0;
    std::fprintf(stderr, "zuvo: progress was not saved: all %d saves of this run were refused (%s)\n",
                 prefs.SaveAttempts(), prefs.LastSaveError().c_str());
    return 3;
}

}  // namespace app
