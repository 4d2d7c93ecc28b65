#include "game/stackbattle/HitFlash.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text3D.h"

namespace game {

ZUVO_COMPONENT(HitFlash, engine::Component) {
    t.Field("flash", &HitFlash::flash);
    t.Field("label", &HitFlash::label);
    t.Method("Play", &HitFlash::Play);
}

// Unset, the flash is the child named "Flash" and the label the first number under the object.
void HitFlash::Started() {
    if (!flash)
        for (const auto& child : gameObject().Children())
            if (child->Name() == "Flash") flash = child.get();
    if (!label)
        if (auto* text = gameObject().GetComponentInChildren<engine::Text3D>(true)) label = &text->gameObject();
    if (engine::GameObject* number = label.Get()) labelScale_ = number->transform().LocalScale();
}

void HitFlash::Play() {
    if (!IsActiveAndEnabled()) return;
    StopRoutine(flashing_);
    flashing_ = StartRoutine(FlashIE());
    engine::GameObject* number = label.Get();
    if (!number) return;
    // Each hit squeezes from the resting size, so a burst of hits never shrinks it for good.
    auto& tweens = world().tweens();
    tweens.KillByTarget(number->transform());
    number->transform().SetLocalScale(labelScale_ * kSqueeze);
    tweens.Scale(number->transform(), labelScale_, kSqueezeTime).SetEase(engine::Ease::OutBack);
}

engine::Routine HitFlash::FlashIE() {
    engine::GameObject* overlay = flash.Get();
    if (!overlay) co_return;
    overlay->SetActive(true);
    co_await engine::Wait(kFlashTime);
    if (engine::GameObject* still = flash.Get()) still->SetActive(false);
}

}  // namespace game
