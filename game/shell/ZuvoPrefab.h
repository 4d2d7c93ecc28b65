#pragma once
// The persistent game context: alive for the whole app run, it carries the saved record, the
// configuration, the interface root, the quality selector, haptics, the fade and the run-time
// values that must survive the reload of the level scene.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameDatas.h"

namespace game {

class QualityManager;
class VibrationController;
class Black;

class ZuvoPrefab : public engine::Component {
public:
    // Path of the packaged template the context is made from.
    static constexpr const char* kTemplatePath = "ZuvoPrefab";

    int levelFinished = 0;
    int currentLevelInd = 0;
    int currentStage = 0;
    bool slowMotionEffect = false;
    bool restartLevel = false;
    int levelRestartCount = 0;
    std::shared_ptr<GameDatas> gameData;
    std::shared_ptr<GameConfig> gameConfig;
    engine::Ref<engine::GameObject> gameUI;
    engine::Ref<QualityManager> qualityManager;
    engine::Ref<VibrationController> vibrationController;
    engine::Ref<Black> black;

    void Created() override;

    // The live context (active scene or keep-alive scene, inactive ones too), or null.
    static ZuvoPrefab* Find(engine::World& world);
    // The context on user's own object, else the live one.
    static ZuvoPrefab* FindFor(const engine::Component& user);
    // The live context, made from the packaged template first when there is none; null only when
    // the template cannot be made.
    static ZuvoPrefab* FindOrCreate(engine::World& world);
};

}  // namespace game
