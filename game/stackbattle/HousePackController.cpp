/*
 * Runs two independent displays for the zone. SignIE swaps the sign's text from the start on,
 * whether or not anyone has entered, while Frame leaves the ring alone until TriggerEnter sets
 * captured.
 */
#include "game/stackbattle/HousePackController.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text3D.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(HousePackController, engine::Component) {
    t.Field("textLabel3D", &HousePackController::textLabel3D);
    t.Field("priceTagChangeInterval", &HousePackController::priceTagChangeInterval);
    t.Field("priceText", &HousePackController::priceText);
    t.Field("weaponText", &HousePackController::weaponText);
    t.Field("showPriceTagText", &HousePackController::showPriceTagText);
    t.Field("fillSpeed", &HousePackController::fillSpeed);
    t.Field("deFillSpeed", &HousePackController::deFillSpeed);
    t.Field("houseCircleInList", &HousePackController::houseCircleInList);
    t.Field("spawnSpeed", &HousePackController::spawnSpeed);
    t.Field("painterSpawnPoint", &HousePackController::painterSpawnPoint);
}

void HousePackController::Started() {
    _gameManager = world().FindFirst<GameManager>();
    // Empties the ring here because Frame does not touch it before the capture.
    for (const auto& ref : houseCircleInList)
        if (engine::Image* indicator = ref.Get()) indicator->SetFillAmount(0);
    StartRoutine(SignIE());
}

engine::Routine HousePackController::SignIE() {
    for (;;) {
        // The flag is flipped after it is used, so by default the price shows first and the weapon
        // five seconds later.
        if (engine::Text3D* sign = textLabel3D.Get()) sign->SetText(showPriceTagText ? priceText : weaponText);
        showPriceTagText = !showPriceTagText;
        co_await engine::Wait(priceTagChangeInterval);
    }
}

void HousePackController::TriggerEnter(engine::Collider& other) {
    if (!captured && other.gameObject().CompareTag("Player")) {
        captured = true;
        inside = true;
    }
}

void HousePackController::TriggerExit(engine::Collider& other) {
    if (!captured && other.gameObject().CompareTag("Player")) inside = false;
}

void HousePackController::Frame() {
    if (!captured) return;
    // The clamp stops the rate at 360 even after a long frame. At the default speed of 40 a round
    // takes about 9 seconds.
    fillRate = std::clamp(fillRate + spawnSpeed * time().DeltaTime(), 0.0f, kFullCircle);
    const float fill = fillRate / kFullCircle;
    for (const auto& ref : houseCircleInList)
        if (engine::Image* indicator = ref.Get()) indicator->SetFillAmount(fill);
    // A fill of 0.99, a rate of about 356.4, already counts as full. The reset comes after the
    // indicators are set, so the nearly full ring is shown for this frame and filling restarts
    // from 0 in the next.
    if (std::abs(fill - 1) <= kFullWithin) fillRate = 0;
}

}  // namespace game
