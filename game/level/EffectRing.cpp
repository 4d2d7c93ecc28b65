#include "game/level/EffectRing.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_RECORD(EffectRing) {
    t.Field("objects", &EffectRing::objects);
    t.Field("index", &EffectRing::index);
}

void EffectRing::Play(const engine::Vec3& position) {
    if (objects.empty()) return;
    // A scene-set index may be out of range; start over rather than read past the end.
    if (index < 0 || index >= static_cast<int>(objects.size())) index = 0;
    if (engine::GameObject* effect = objects[static_cast<size_t>(index)].Get()) {
        effect->transform().SetPosition(position + engine::Vec3(0, kRaise, 0));
        effect->SetActive(true);
    }
    ++index;
    if (index >= static_cast<int>(objects.size())) index = 0;
}

}  // namespace game
