#pragma once
// Loads the saved record once per app run, keeps the play-time counters running and writes the
// record back when the app is paused or quits.

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameDatas.h"

namespace game {

class StartOperations : public engine::Component {
public:
    static constexpr const char* kRecordKey = "GameDatas";
    static constexpr const char* kDownloadDateKey = "DownloadDate";

    std::shared_ptr<GameDatas> gameData;
    // Source of the starting currency; when unset, the context's configuration is used.
    std::shared_ptr<GameConfig> gameConfig;

    void Created() override;
    void Frame() override;
    void AppPaused(bool paused) override;
    void AppQuitting() override;

    void LoadData();
    void SaveData();

    // Local wall-clock time as "yyyyMMddHHmmss" / "yyyyMMdd".
    static std::string LocalDateTimeText();
    static std::string LocalDateText();

private:
    void WriteFirstStartValues_(GameDatas& d) const;
    void KeepUsable_();
    // A copy of a record text that could not be read, beside the store; its path, or empty.
    std::string KeepUnreadableRecord_(const std::string& text);
    const DynamicConfig* Economy_() const;

    bool reportedUnreadable_ = false;
};

}  // namespace game
