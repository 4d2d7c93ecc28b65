/*
 * Polls a boss's health once a frame and shows it as a row of pips. The first late frame with a
 * living zombie spaces the row for its starting health, and later frames switch pips only when the
 * number of blows left changes. The field shown_ ties the two steps together: negative until the
 * row is laid out, then the count on show.
 */
#include "game/zombies/ZombieHealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/zombies/ZombieController.h"

namespace game {

ZUVO_COMPONENT(ZombieHealthBar, engine::Component) {
    t.Field("zombie", &ZombieHealthBar::zombie);
    t.Field("pips", &ZombieHealthBar::pips);
    t.Field("back", &ZombieHealthBar::back);
    t.Field("spacing", &ZombieHealthBar::spacing);
}

int ZombieHealthBar::BlowsFor(float health) {
    if (health <= 0) return 0;
    // A little slack, so health that is a whole number of blows does not count one too many.
    return static_cast<int>(std::ceil(health / ZombieController::kBlowDamage - 1e-3f));
}

void ZombieHealthBar::LateFrame() {
    const ZombieController* owner = zombie.Get();
    if (!owner || owner->IsDead()) {
        gameObject().SetActive(false);
        return;
    }
    const int most = static_cast<int>(pips.size());
    if (shown_ < 0) LayOut_(std::clamp(BlowsFor(owner->_healthStarted), 1, most));
    const int shown = std::clamp(BlowsFor(owner->_health), 0, most);
    // The starting -1 never equals a clamped count, so the first pass goes on and also hides the
    // pips beyond the row.
    if (shown == shown_) return;
    shown_ = shown;
    for (int i = 0; i < most; ++i)
        if (engine::GameObject* pip = pips[static_cast<size_t>(i)].Get()) pip->SetActive(i < shown);
}

void ZombieHealthBar::LayOut_(int count) {
    // Centres the row on this object: three pips at 0.26 spacing sit at -0.26, 0 and 0.26, and the
    // plate becomes 0.78 + 0.08 = 0.86 wide.
    const float first = -0.5f * spacing * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* pip = pips[static_cast<size_t>(i)].Get())
            pip->transform().SetLocalPosition({first + spacing * static_cast<float>(i), 0, 0});
    if (engine::GameObject* plate = back.Get()) {
        engine::Transform& t = plate->transform();
        const engine::Vec3 size = t.LocalScale();
        t.SetLocalScale({spacing * static_cast<float>(count) + 0.08f, size.y, size.z});
    }
}

}  // namespace game
