/*
 * Runs the fog slide as a routine. Started looks up the level manager, Call starts SlideIE, and
 * the routine writes one interpolated offset into the level's fogOffset each frame until t has
 * passed 1.
 */
#include "game/effects/FogFollowScript.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/level/LevelManagerSimple.h"

namespace game {

ZUVO_COMPONENT(FogFollowScript, engine::Component) {
    t.Field("current", &FogFollowScript::current);
    t.Field("target", &FogFollowScript::target);
    t.Field("startWorking", &FogFollowScript::startWorking);
    t.Field("fogObject", &FogFollowScript::fogObject);
    t.Field("fogDensity", &FogFollowScript::fogDensity);
    t.Field("changeFogDensity", &FogFollowScript::changeFogDensity);
    t.Method("Call", &FogFollowScript::Call);
}

void FogFollowScript::Started() {
    _gameManager = world().FindFirst<LevelManagerSimple>();
}

void FogFollowScript::Call() {
    StartRoutine(SlideIE());
}

engine::Routine FogFollowScript::SlideIE() {
    float t = 0;
    while (t <= 1) {
        co_await engine::NextFrame();
        // At 50 frames a second a step is 0.02 * 0.4 = 0.008, so the slide takes about 125 frames.
        t += time().DeltaTime() * kRate;
        // The last step lands on the target rather than past it.
        x = current + (target - current) * std::min(t, 1.0f);
        // Without a level manager the routine still runs its course, and just x changes.
        if (LevelManagerSimple* level = _gameManager.Get()) level->fogOffset = x;
    }
}

}  // namespace game
