/*
 * Shows the chosen lane's objects, fits the pipe between that lane's two anchors and places the
 * crane, then moves the crane and its rider each frame while isSliding is set. SetZip leaves
 * scaleFactor and calculatedEndPosition for Frame to pass on to the ride, so a successful fit has
 * to come before the slide starts. StartSlide and EndSlide switch the motion and the rider
 * together. Fitting, placing and riding are done by the zipline helpers.
 */
#include "game/player/SliderManager.h"

#include <array>
#include <string>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "game/level/GameManager.h"

namespace game {

// The order of the values matters beyond their names, since SetZip uses the number as a row index
// into its lane table.
ZUVO_ENUM(SliderLMR, "Left", "Middle", "Right");

ZUVO_COMPONENT(SliderManager, engine::Component) {
    t.Field("_gameManager", &SliderManager::_gameManager);
    t.Field("pipeZipline", &SliderManager::pipeZipline);
    t.Field("craneMain", &SliderManager::craneMain);
    t.Field("craneOpen", &SliderManager::craneOpen);
    t.Field("craneClosed", &SliderManager::craneClosed);
    t.Field("platformUst", &SliderManager::platformUst);
    t.Field("platformAlt", &SliderManager::platformAlt);
    t.Field("craneParticleFXHolder", &SliderManager::craneParticleFXHolder);
    t.Field("craneMoveSpeed", &SliderManager::craneMoveSpeed);
    t.Field("isSliding", &SliderManager::isSliding);
    t.Field("calculatedEndPosition", &SliderManager::calculatedEndPosition);
    t.Field("sliderLMR", &SliderManager::sliderLMR);
    t.Field("zipLeftUst", &SliderManager::zipLeftUst);
    t.Field("zipLeftAlt", &SliderManager::zipLeftAlt);
    t.Field("zipLeftUstL", &SliderManager::zipLeftUstL);
    t.Field("zipLeftAltL", &SliderManager::zipLeftAltL);
    t.Field("zipMiddleUst", &SliderManager::zipMiddleUst);
    t.Field("zipMiddleAlt", &SliderManager::zipMiddleAlt);
    t.Field("zipMiddleUstL", &SliderManager::zipMiddleUstL);
    t.Field("zipMiddleAltL", &SliderManager::zipMiddleAltL);
    t.Field("zipRightUst", &SliderManager::zipRightUst);
    t.Field("zipRightAlt", &SliderManager::zipRightAlt);
    t.Field("zipRightUstL", &SliderManager::zipRightUstL);
    t.Field("zipRightAltL", &SliderManager::zipRightAltL);
    t.Field("scaleFactor", &SliderManager::scaleFactor);
    t.Method("ActivateSlidingParticleFX", &SliderManager::ActivateSlidingParticleFX);
    t.Method("EndSlide", &SliderManager::EndSlide);
}

namespace {

// Unbound or vanished references are skipped, so a slide may leave parts out.
void Show(engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace

void SliderManager::Started() {
    if (!_gameManager) _gameManager = world().FindFirst<GameManager>();
    SetZip();
}

// Fits again whenever the component is enabled. SetZip does not need the game manager, so it can
// run before Started has found one.
void SliderManager::Enabled() {
    SetZip();
}

void SliderManager::SetZip() {
    using Lane = std::array<engine::Ref<engine::GameObject>*, 4>;
    // Rows follow SliderLMR. In each row slots 0 and 1 become the platforms, and slots 2 and 3 are
    // the top and bottom anchors of the fit.
    const Lane lanes[3] = {{&zipLeftUst, &zipLeftAlt, &zipLeftUstL, &zipLeftAltL},
                           {&zipMiddleUst, &zipMiddleAlt, &zipMiddleUstL, &zipMiddleAltL},
                           {&zipRightUst, &zipRightAlt, &zipRightUstL, &zipRightAltL}};
    const int lane = static_cast<int>(sliderLMR);
    // A number outside the enum would index past the table, so nothing is changed for it.
    if (lane < 0 || lane > 2) return;
    // With Left chosen, its four objects are shown and slots 0 and 1 of Middle and Right are
    // hidden.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            if (i == lane)
                Show(*lanes[i][k], true);
            else if (k < 2)
                Show(*lanes[i][k], false);  // the other lanes' anchors stay as they are
    const Lane& chosen = lanes[lane];
    Show(craneClosed, true);
    platformUst = *chosen[0];
    platformAlt = *chosen[1];
    Show(craneOpen, false);
    Show(craneParticleFXHolder, false);

    engine::GameObject* top = chosen[2]->Get();
    engine::GameObject* bottom = chosen[3]->Get();
    engine::GameObject* pipe = pipeZipline.Get();
    engine::GameObject* crane = craneMain.Get();
    zipline::Fit fit;
    // If a part is missing or no fit is found, the lane's objects are already shown, but the pipe
    // is not placed or activated here and the old scale and end position remain.
    if (!top || !bottom || !pipe || !crane ||
        !zipline::FitBetween(top->transform().Position(), bottom->transform().Position(), transform().Forward(), fit))
        return;
    scaleFactor = fit.scaleFactor;
    zipline::Place(fit, *pipe, *crane);
    // The right lane runs to 34, the other two to 30.
    const float end = sliderLMR == SliderLMR::Right ? 34.0f : 30.0f;
    // The cast to int logs "calculatedEnd30"; a float would add six decimals.
    world().services().log().Log("calculatedEnd" + std::to_string(static_cast<int>(end)));
    calculatedEndPosition = {0, 0, end};
    // Activated after placing, so a pipe that was hidden appears already fitted.
    pipe->SetActive(true);
}

void SliderManager::ActivateSlidingParticleFX(bool isActive) {
    Show(craneParticleFXHolder, isActive);
}

void SliderManager::StartSlide(ZuvoPlayerController* rider) {
    isSliding = true;
    rider_.Board(rider, _gameManager.Get());
}

void SliderManager::EndSlide() {
    isSliding = false;
    rider_.LetGo();
}

void SliderManager::Frame() {
    const GameManager* gm = _gameManager.Get();
    engine::GameObject* crane = craneMain.Get();
    // A finished level halts the crane without clearing isSliding or releasing the rider; that is
    // left to EndSlide. A missing game manager does not stop the ride.
    if (!isSliding || !crane || (gm && gm->levelFinished)) return;
    rider_.Ride(*crane, calculatedEndPosition, craneMoveSpeed, scaleFactor, time().DeltaTime());
}

}  // namespace game
