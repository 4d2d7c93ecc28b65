#pragma once
// The first scene: splash environment, publisher logo, and the background load of "Level" that
// is released once the splash sequence asked for it and the black-out has finished.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameDatas.h"

namespace engine {
class Text;
class Image;
class SceneLoad;
class Routine;
}  // namespace engine

namespace game {

class SplashManager : public engine::Component {
public:
    static constexpr const char* kNextScene = "Level";
    static constexpr const char* kEnvironmentPath = "SplashEnv";

    engine::Ref<engine::GameObject> blackOut;
    engine::Ref<engine::Text> loadingText;
    std::shared_ptr<engine::SceneLoad> asyncOperation;
    bool canActivateScene = false;
    std::shared_ptr<GameConfig> gameConfig;
    std::shared_ptr<GameDatas> gameData;
    engine::Ref<engine::Image> publisherLogo1;
    engine::Ref<engine::Image> publisherLogo2;
    engine::Ref<engine::Image> publisherLogo3;

    void Created() override;
    void Frame() override;

    void LoadMenu();
    void ActivateScene();

private:
    engine::Routine LoadLevelIE_();
    void ShowLogos_();

    bool activationAsked_ = false;
    bool blackOutStarted_ = false;
};

}  // namespace game
