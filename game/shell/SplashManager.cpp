/*
 * Starts the splash and holds the next scene back until it is asked for. Created begins the load,
 * which stays held while activationAsked_ is false. LoadMenu raises canActivateScene, Frame then
 * switches the black-out overlay on, and the overlay's end event leads to ActivateScene, which
 * releases the load. Either call may come before the load exists, so both are remembered in flags.
 */
#include "game/shell/SplashManager.h"

#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

ZUVO_COMPONENT(SplashManager, engine::Component) {
    t.Field("blackOut", &SplashManager::blackOut);
    t.Field("loadingText", &SplashManager::loadingText);
    t.Field("canActivateScene", &SplashManager::canActivateScene);
    t.Field("gameConfig", &SplashManager::gameConfig);
    t.Field("gameData", &SplashManager::gameData);
    t.Field("publisherLogo1", &SplashManager::publisherLogo1);
    t.Field("publisherLogo2", &SplashManager::publisherLogo2);
    t.Field("publisherLogo3", &SplashManager::publisherLogo3);
    t.Method("LoadMenu", &SplashManager::LoadMenu);
    t.Method("ActivateScene", &SplashManager::ActivateScene);
}

void SplashManager::Created() {
    engine::Time& clock = world().time();
    clock.SetTargetFrameRate(-1);
    clock.SetVSyncCount(0);
    // Frame starts the overlay only while it is inactive, so it has to be switched off here.
    if (blackOut) blackOut->SetActive(false);
    world().assets().InstantiateTemplate(kEnvironmentPath);
    ShowLogos_();
    // Drops whatever value the registered field came with, so the black-out waits for LoadMenu.
    canActivateScene = false;
    StartRoutine(LoadLevelIE_());
    if (gameConfig) ApplyRenderPreset(world(), gameConfig->splashRPs);
    UseFullResolutionTextures(world());
}

void SplashManager::ShowLogos_() {
    if (!gameConfig) return;
    auto show = [](const engine::Ref<engine::Image>& logo, bool visible) {
        if (logo) logo->gameObject().SetActive(visible);
    };
    // NoPublisher shows none; an unknown slot leaves the logos as the scene has them.
    const int shown = static_cast<int>(gameConfig->publisher);
    if (shown < static_cast<int>(Publisher::NoPublisher) || shown > static_cast<int>(Publisher::PublisherC))
        return;
    // Each logo is set either way: value 2 shows publisherLogo2 and hides the other two.
    show(publisherLogo1, shown == 1);
    show(publisherLogo2, shown == 2);
    show(publisherLogo3, shown == 3);
}

engine::Routine SplashManager::LoadLevelIE_() {
    co_await engine::NextFrame();
    asyncOperation = world().LoadSceneAsync(kNextScene);
    if (!asyncOperation) {
        world().services().log().Log(std::string("Splash: there is no scene \"") + kNextScene + "\" to load");
        co_return;
    }
    // Passes on a release that ActivateScene recorded before this load existed; otherwise the load
    // is held.
    asyncOperation->allowSceneActivation = activationAsked_;
    // A held load is not done, so the text keeps being refreshed each frame until the release lets
    // it finish.
    while (!asyncOperation->IsDone()) {
        if (loadingText)
            loadingText->SetText(asyncOperation->Progress() >= engine::SceneLoad::kHeldProgress
                                     ? "Game is ready..."
                                     : "Fun is loading...");
        co_await engine::NextFrame();
    }
}

void SplashManager::Frame() {
    // Once only: an overlay that hides itself at its end must not start over.
    if (canActivateScene && blackOut && !blackOut->ActiveSelf() && !blackOutStarted_) {
        blackOutStarted_ = true;
        blackOut->SetActive(true);
    }
}

void SplashManager::LoadMenu() {
    canActivateScene = true;
}

void SplashManager::ActivateScene() {
    // Asked for before the load has begun (first frame): the load starts released.
    activationAsked_ = true;
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace game
