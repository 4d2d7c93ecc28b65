/*
 * Drives the fade animator and loads scenes by name. BlackIn stores the target and triggers the
 * animation; the load itself starts when GotoScene is called, which the animation's event does
 * through BlackAnimatorEvent. OpenScene skips the fade and loads directly.
 */
#include "game/shell/Black.h"

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"

namespace game {

ZUVO_COMPONENT(Black, engine::Component) {
    t.Field("blackAnimator", &Black::blackAnimator);
    t.Field("loading", &Black::loading);
    t.Field("loadingText", &Black::loadingText);
    t.Field("sceneName", &Black::sceneName);
    t.Method("BlackIn", &Black::BlackIn);
    t.Method("BlackOut", &Black::BlackOut);
    t.Method("BlackDef", &Black::BlackDef);
    t.Method("OpenScene", &Black::OpenScene);
    t.Method("GotoScene", &Black::GotoScene);
}

void Black::BlackIn(std::string sceneN) {
    ActivateFade_();
    // The name is stored before the trigger, so it is in place when the animation's event asks for
    // the load.
    sceneName = std::move(sceneN);
    if (blackAnimator) blackAnimator->SetTrigger("IN");
}

void Black::BlackOut() {
    ActivateFade_();
    if (blackAnimator) blackAnimator->SetTrigger("OUT");
}

void Black::BlackDef() {
    ActivateFade_();
}

void Black::OpenScene(std::string sceneN) {
    sceneName = std::move(sceneN);
    GotoScene();
}

void Black::GotoScene() {
    // A second request while a scene is loading would switch scenes twice.
    if (loadRoutine_.IsRunning()) return;
    loadRoutine_ = StartRoutine(LoadSceneIE_());
}

void Black::ActivateFade_() {
    if (blackAnimator) blackAnimator->gameObject().SetActive(true);
}

// The name is read after a one-frame wait, so the value held at that moment decides the scene. An
// unknown scene is logged and ends the routine, which lets a later GotoScene start again.
engine::Routine Black::LoadSceneIE_() {
    co_await engine::NextFrame();
    std::shared_ptr<engine::SceneLoad> load = world().LoadSceneAsync(sceneName);
    if (!load) {
        world().services().log().Log("Black: there is no scene \"" + sceneName + "\" to load");
        co_return;
    }
    load->allowSceneActivation = true;
    while (!load->IsDone()) co_await engine::NextFrame();
}

}  // namespace game
