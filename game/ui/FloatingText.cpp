/*
 * Schedules its own object's destruction as soon as it is enabled, and passes new text on to the
 * text widget.
 */
#include "game/ui/FloatingText.h"

#include <string>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"
#include "game/ui/OptionalWidgets.h"

namespace game {

ZUVO_COMPONENT(FloatingText, engine::Component) {
    t.Field("animator", &FloatingText::animator);
    t.Field("damageText", &FloatingText::damageText);
    t.Field("fallbackLifetime", &FloatingText::fallbackLifetime);
    t.Method("SetText", &FloatingText::SetText);
}

void FloatingText::Enabled() {
    const std::vector<float> clips = animator ? animator->CurrentClipLengths(0) : std::vector<float>{};
    world().services().log().Log(std::to_string(clips.size()));
    // The delay is the length of the first clip on layer 0; a missing animator gives an empty list
    // and so falls back too.
    world().Destroy(gameObject(), clips.empty() ? fallbackLifetime : clips.front());
}

void FloatingText::SetText(std::string text) {
    widgets::SetText(damageText, std::move(text));
}

}  // namespace game
