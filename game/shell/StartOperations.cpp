/*
 * Brings the saved player record into memory at start, counts play time into it and writes it back
 * to the preference store. Created settles which record object is used, then LoadData fills that
 * object in place, so holders of the pointer see the loaded values. Reading goes through a scratch
 * copy that replaces the record only when the stored text was usable. Frame then adds time, and
 * pausing or quitting saves.
 */
#include "game/shell/StartOperations.h"

#include <algorithm>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/loop/World.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Services.h"
#include "game/level/RewardChest.h"
#include "game/shell/ZuvoPrefab.h"

namespace game {

ZUVO_COMPONENT(StartOperations, engine::Component) {
    t.Field("gameData", &StartOperations::gameData);
    t.Field("gameConfig", &StartOperations::gameConfig);
    t.Method("LoadData", &StartOperations::LoadData);
    t.Method("SaveData", &StartOperations::SaveData);
}

namespace {
// Gives an empty string when the result does not fit the 32-byte buffer, since strftime then
// returns 0; the longest format used here needs 14 characters and the terminator.
std::string FormatLocalNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

// NaN-safe clamp into 0..1.
float Clamp01Safe(float v) {
    // Negated because a comparison with NaN is false: NaN lands here and gives 0, where v < 0
    // would let it through.
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}
}  // namespace

std::string StartOperations::LocalDateTimeText() {
    return FormatLocalNow("%Y%m%d%H%M%S");
}

std::string StartOperations::LocalDateText() {
    return FormatLocalNow("%Y%m%d");
}

void StartOperations::Created() {
    // The record is shared with the context; make sure both point at the same one.
    ZuvoPrefab* context = ZuvoPrefab::FindFor(*this);
    if (!gameData && context) gameData = context->gameData;
    if (!gameData) gameData = std::make_shared<GameDatas>();
    if (context && !context->gameData) context->gameData = gameData;

    engine::PreferenceStore& prefs = world().prefs();
    // Set only while the key is absent, so later starts keep the first date.
    if (!prefs.HasKey(kDownloadDateKey)) prefs.SetString(kDownloadDateKey, LocalDateText());
    LoadData();
    // These per-run values are set after LoadData, which would otherwise replace them with those
    // of the previous run.
    gameData->lastLoginTime = LocalDateTimeText();
    gameData->sessionSeconds = 0;
    gameData->secretButtonClickCount = 0;
}

void StartOperations::Frame() {
    if (!gameData) return;
    const float dt = time().DeltaTime();
    gameData->sessionSeconds += dt;
    gameData->totalSeconds += dt;
}

void StartOperations::AppPaused(bool paused) {
    // A paused app may be ended by the system without a quit call, so this can be the last chance
    // to save.
    if (paused) SaveData();
}

void StartOperations::AppQuitting() {
    SaveData();
}

void StartOperations::LoadData() {
    if (!gameData) gameData = std::make_shared<GameDatas>();
    engine::PreferenceStore& prefs = world().prefs();
    if (!prefs.HasKey(kRecordKey)) {
        WriteFirstStartValues_(*gameData);
        return;
    }
    // Keys a stored record lacks (an older or damaged save) take their first-start values, not
    // zeros: a record of {"levelInd": 4} must not cost the player the coins and switches.
    GameDatas read = *gameData;
    WriteFirstStartValues_(read);
    const std::string text = prefs.GetString(kRecordKey);
    std::string error;
    if (!engine::FromJsonOverwrite(text, read, &error)) {
        // One damaged field must not cost the player the others: each key is read on its own, and
        // the text is kept beside the store so that nothing of it is lost by the next save.
        std::vector<std::string> problems;
        const bool object = engine::FromJsonEachField(text, read, problems, &error);
        // LoadData can be called again; the flag keeps a repeat from logging and copying the text
        // a second time.
        if (!reportedUnreadable_) {
            reportedUnreadable_ = true;
            engine::DebugLog& log = world().services().log();
            const std::string kept = KeepUnreadableRecord_(text);
            if (object) {
                for (const std::string& problem : problems)
                    log.Log("GameDatas field could not be read, it takes its first-start value: " + problem);
            } else {
                log.Log("GameDatas could not be read, starting from first-start values: " + error);
            }
            if (!kept.empty()) log.Log("GameDatas as it was stored is kept in " + kept);
        }
        // With no object to take fields from, the shared record is reset and the scratch copy
        // dropped.
        if (!object) {
            WriteFirstStartValues_(*gameData);
            return;
        }
    }
    *gameData = std::move(read);
    KeepUsable_();
}

std::string StartOperations::KeepUnreadableRecord_(const std::string& text) {
    const std::string& dataDir = world().prefs().DataDir();
    if (dataDir.empty()) return {};
    std::string error;
    std::string kept = engine::KeepTextAside((std::filesystem::path(dataDir) / "GameDatas.json").string(), text,
                                             std::chrono::system_clock::now(), &error);
    if (kept.empty()) world().services().log().Log("GameDatas could not be kept aside: " + error);
    return kept;
}

void StartOperations::SaveData() {
    if (!gameData) return;
    engine::PreferenceStore& prefs = world().prefs();
    // The whole record goes under one key. A failed write is logged and leaves the record in
    // memory untouched, so the next pause or quit tries again.
    prefs.SetString(kRecordKey, engine::ToJson(*gameData));
    std::string error;
    if (!prefs.Save(&error)) world().services().log().Log("GameDatas could not be saved: " + error);
}

// Leaves levelGameOverSeconds, levelCompletedSeconds and secretButtonClickCount alone, so they
// keep whatever d already held.
void StartOperations::WriteFirstStartValues_(GameDatas& d) const {
    d.levelInd = 1;
    d.musicVolume = 0.5f;
    d.soundFXVolume = 1.0f;
    d.soundOn = true;
    d.music = true;
    d.haptic = true;
    d.notification = true;
    const DynamicConfig* economy = Economy_();
    d.coinCount = economy ? economy->startCoinCount : 0;
    d.gemCount = economy ? economy->startGemCount : 0;
    d.lastPlayedLevelInd = 10;
    d.randomizeLevel = false;
    d.totalSeconds = 0;
    d.sessionSeconds = 0;
    d.lastLoginTime.clear();
    d.keyCount = 0;
}

void StartOperations::KeepUsable_() {
    // Levels are 1-based and volumes feed the mixer directly.
    GameDatas& d = *gameData;
    if (d.levelInd < 1) d.levelInd = 1;
    // For example, 1.7 becomes 1, while -0.2 and NaN become 0.
    d.musicVolume = Clamp01Safe(d.musicVolume);
    d.soundFXVolume = Clamp01Safe(d.soundFXVolume);
    // A damaged key bank must not open a chest at every win.
    d.keyCount = std::clamp(d.keyCount, 0, kChestKeys);
}

// The component's own configuration wins even when it carries no economy record: the context is
// asked only when gameConfig is unset. On null, WriteFirstStartValues_ gives 0 coins and gems. The
// pointer is borrowed from a shared_ptr, so use it at once and do not store it.
const DynamicConfig* StartOperations::Economy_() const {
    const GameConfig* config = gameConfig.get();
    if (!config) {
        if (ZuvoPrefab* context = ZuvoPrefab::FindFor(*this)) config = context->gameConfig.get();
    }
    return config ? config->dynamicConfig.get() : nullptr;
}

}  // namespace game
