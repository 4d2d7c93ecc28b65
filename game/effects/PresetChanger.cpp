/*
 * Settles which gradient index is in use, at start and, when isEnableOn is set, on each enable.
 * The result stays in choosenGradientId, so a later call without random mode keeps it.
 */
#include "game/effects/PresetChanger.h"

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(PresetChanger, engine::Component) {
    t.Field("isGradientActive", &PresetChanger::isGradientActive);
    t.Field("gradients", &PresetChanger::gradients);
    t.Field("isGradientRandom", &PresetChanger::isGradientRandom);
    t.Field("choosenGradientId", &PresetChanger::choosenGradientId);
    t.Field("isOk", &PresetChanger::isOk);
    t.Field("isEnableOn", &PresetChanger::isEnableOn);
}

void PresetChanger::Started() {
    Choose();
}

void PresetChanger::Enabled() {
    if (isEnableOn) Choose();
}

void PresetChanger::Choose() {
    if (!isGradientActive || gradients.empty()) return;
    const int count = static_cast<int>(gradients.size());
    // With 3 gradients, indices 0 to 2 are kept, while -1 or 3 is replaced by a random one.
    if (isGradientRandom || choosenGradientId < 0 || choosenGradientId >= count)
        choosenGradientId = world().random().Range(0, count);
}

}  // namespace game
