/*
 * Prepares a single fixed lane, fits the pipe between its anchors and places the crane, then
 * carries the rider along each frame between StartSlide and EndSlide. The fit's scale and the
 * fixed end position are kept in fields that Frame hands to the ride, so SetZip has to succeed
 * before a slide begins. The setup runs both at start and on every enabling, and it repeats
 * without harm because it sets states outright and does not toggle them.
 */
#include "game/player/SliderManagerFinish.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(SliderManagerFinish, engine::Component) {
    t.Field("_gameManager", &SliderManagerFinish::_gameManager);
    t.Field("pipeZipline", &SliderManagerFinish::pipeZipline);
    t.Field("craneMain", &SliderManagerFinish::craneMain);
    t.Field("craneOpen", &SliderManagerFinish::craneOpen);
    t.Field("craneClosed", &SliderManagerFinish::craneClosed);
    t.Field("platformUst", &SliderManagerFinish::platformUst);
    t.Field("platformAlt", &SliderManagerFinish::platformAlt);
    t.Field("craneParticleFXHolder", &SliderManagerFinish::craneParticleFXHolder);
    t.Field("craneMoveSpeedFinish", &SliderManagerFinish::craneMoveSpeedFinish);
    t.Field("isSliding", &SliderManagerFinish::isSliding);
    t.Field("calculatedEndPosition", &SliderManagerFinish::calculatedEndPosition);
    t.Field("zipMiddleUst", &SliderManagerFinish::zipMiddleUst);
    t.Field("zipMiddleAlt", &SliderManagerFinish::zipMiddleAlt);
    t.Field("zipMiddleUstL", &SliderManagerFinish::zipMiddleUstL);
    t.Field("zipMiddleAltL", &SliderManagerFinish::zipMiddleAltL);
    t.Field("scaleFactor", &SliderManagerFinish::scaleFactor);
    t.Method("ActivateSlidingParticleFX", &SliderManagerFinish::ActivateSlidingParticleFX);
    t.Method("EndSlide", &SliderManagerFinish::EndSlide);
}

namespace {

// Takes the reference itself, so callers can pass unbound parts without checking them first.
void Show(engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace

void SliderManagerFinish::Started() {
    if (!_gameManager) _gameManager = world().FindFirst<GameManager>();
    SetZip();
}

void SliderManagerFinish::Enabled() {
    SetZip();
}

void SliderManagerFinish::SetZip() {
    // There is no lane choice here, so nothing has to be hidden for other lanes and all four
    // objects are simply shown.
    for (auto* lane : {&zipMiddleUst, &zipMiddleAlt, &zipMiddleUstL, &zipMiddleAltL}) Show(*lane, true);
    Show(craneClosed, true);
    // The platform fields are overwritten on each setup, so whatever was bound to them in the
    // content does not last.
    platformUst = zipMiddleUst;
    platformAlt = zipMiddleAlt;
    Show(craneOpen, false);
    Show(craneParticleFXHolder, false);
    engine::GameObject* top = zipMiddleUstL.Get();
    engine::GameObject* bottom = zipMiddleAltL.Get();
    engine::GameObject* pipe = pipeZipline.Get();
    engine::GameObject* crane = craneMain.Get();
    zipline::Fit fit;
    // The null tests come first because the fit reads both anchors' transforms. On failure
    // scaleFactor and calculatedEndPosition keep their earlier values, and the pipe is not
    // activated here.
    if (!top || !bottom || !pipe || !crane ||
        !zipline::FitBetween(top->transform().Position(), bottom->transform().Position(), transform().Forward(), fit))
        return;
    scaleFactor = fit.scaleFactor;
    zipline::Place(fit, *pipe, *crane);
    // Only z is set, to kEnd, the same distance SliderManager uses for its right lane.
    calculatedEndPosition = {0, 0, kEnd};
    pipe->SetActive(true);
}

void SliderManagerFinish::ActivateSlidingParticleFX(bool isActive) {
    Show(craneParticleFXHolder, isActive);
}

void SliderManagerFinish::StartSlide(ZuvoPlayerController* rider) {
    // The flag lets Frame move the crane, and boarding gives the ride its runner; EndSlide undoes
    // both.
    isSliding = true;
    rider_.Board(rider, _gameManager.Get());
}

void SliderManagerFinish::EndSlide() {
    isSliding = false;
    rider_.LetGo();
}

void SliderManagerFinish::Frame() {
    const GameManager* gm = _gameManager.Get();
    engine::GameObject* crane = craneMain.Get();
    // Once the level is finished the crane stays where it is, with the rider still aboard until
    // EndSlide is called.
    if (!isSliding || !crane || (gm && gm->levelFinished)) return;
    // The frame time is passed along with the speed, so the ride can advance by elapsed time; the
    // scale is the one found by the last successful fit.
    rider_.Ride(*crane, calculatedEndPosition, craneMoveSpeedFinish, scaleFactor, time().DeltaTime());
}

}  // namespace game
