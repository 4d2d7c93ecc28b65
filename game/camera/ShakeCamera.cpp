/*
 * Passes shake requests on to the CamShake found in the world, giving it the value first and then
 * starting its DoShake routine.
 */
#include "game/camera/ShakeCamera.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/camera/CamShake.h"

namespace game {

ZUVO_COMPONENT(ShakeCamera, engine::Component) {
    t.Field("myValue", &ShakeCamera::myValue);
    t.Method("SetupSC", &ShakeCamera::SetupSC);
    t.Method("ShakeCam", &ShakeCamera::ShakeCam);
    t.Method("ShakeCamMyValue", &ShakeCamera::ShakeCamMyValue);
}

void ShakeCamera::SetupSC() {
    _camShake = world().FindFirst<CamShake>();
}

void ShakeCamera::ShakeCam(float value) {
    // An empty handle is looked up on demand, so SetupSC need not have run before; if nothing is
    // found, the request is dropped.
    if (!_camShake) SetupSC();
    CamShake* shake = _camShake.Get();
    if (!shake) return;
    shake->Shake(value, false, value);
    shake->StartRoutine(shake->DoShake(kStageShakeScale, false));
}

void ShakeCamera::ShakeCamMyValue() {
    ShakeCam(myValue);
}

}  // namespace game
