/*
 * Flickers or blinks a light through two repeating calls, each begun only if its flag is set when
 * the component is created. Flame changes the intensity and blink the enabled state, so the two
 * can run together.
 */
#include "game/effects/LightScript.h"

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"

namespace game {

ZUVO_COMPONENT(LightScript, engine::Component) {
    t.Field("blink", &LightScript::blink);
    t.Field("flame", &LightScript::flame);
    t.Field("defaultInst", &LightScript::defaultInst);
    t.Method("FlameLight", &LightScript::FlameLight);
    t.Method("BlinkLight", &LightScript::BlinkLight);
}

void LightScript::Created() {
    _light = GetComponent<engine::Light>();
    if (blink) InvokeRepeating("BlinkLight", kFirstCall, kEvery);
    if (flame) InvokeRepeating("FlameLight", kFirstCall, kEvery);
    // The light's own intensity replaces any configured value and becomes the centre that
    // flickering keeps to, so the brightness does not drift.
    if (engine::Light* light = _light.Get()) defaultInst = light->intensity;
}

void LightScript::FlameLight() {
    // A starting intensity of 2 gives values from 1 to 3.
    if (engine::Light* light = _light.Get())
        light->intensity = world().random().Range(0.5f * defaultInst, 1.5f * defaultInst);
}

// One chance in ten each tick of going out, one in two of coming back.
void LightScript::BlinkLight() {
    engine::Light* light = _light.Get();
    if (!light) return;
    const bool on = light->enabled();
    if (world().random().Range(0, on ? 10 : 2) == 0) light->SetEnabled(!on);
}

}  // namespace game
