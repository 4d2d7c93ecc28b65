/*
 * Reacts to course items entering a trigger, choosing by the item's tag and layer and by the
 * gate's own type. Input gates write the obstacle warning, Output gates clear the label, and Last
 * gates switch items off. When the item at a Last gate is marked final, the gate also starts the
 * end of the stage through the game manager found at start.
 */
#include "game/scripting/TriggerManager.h"

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Text3D.h"
#include "game/level/GameManager.h"
#include "game/player/IsFinal.h"
#include "game/player/WomanBigController.h"

namespace game {

ZUVO_ENUM(TriggerType, "Input", "Output", "Last");

ZUVO_COMPONENT(TriggerManager, engine::Component) {
    t.Field("triggerType", &TriggerManager::triggerType);
    t.Field("textLabel3D", &TriggerManager::textLabel3D);
    t.Field("textLabel3DRenderer", &TriggerManager::textLabel3DRenderer);
    t.Field("textLabel3DMaterials", &TriggerManager::textLabel3DMaterials);
}

namespace {

constexpr float kEndFov = 60, kEndFovSeconds = 1.2f;

// Both tag and layer must match, so an object sharing just the tag is ignored.
bool On(const engine::GameObject& o, const char* tag, const char* layer) {
    return o.CompareTag(tag) && o.Layer() == engine::Layers::NameToLayer(layer);
}

// An item without the IsFinal component counts as not final.
bool Final(const engine::GameObject& o) {
    const auto* mark = o.GetComponent<IsFinal>();
    return mark && mark->isFinal;
}

}  // namespace

void TriggerManager::Started() {
    _gameManager = world().FindFirst<GameManager>();
    if (textLabel3D && !textLabel3DMaterials.empty()) textLabel3D->color = textLabel3DMaterials[0];
}

// An index past the colour list keeps the current colour but still writes the text, so a short
// list does not suppress the warning.
void TriggerManager::Look_(size_t index, const char* text) {
    if (!textLabel3D) return;
    if (index < textLabel3DMaterials.size()) textLabel3D->color = textLabel3DMaterials[index];
    textLabel3D->text = text;
}

void TriggerManager::ClearLabel_() {
    if (textLabel3D) textLabel3D->text.clear();
}

void TriggerManager::TriggerEnter(engine::Collider& other) {
    engine::GameObject& item = other.gameObject();
    for (const char* tag : {"Oje", "Bracelet"}) {
        if (!On(item, tag, "Collectible")) continue;
        if (triggerType == TriggerType::Last) {
            // Finality is read and acted on before the item is switched off.
            if (Final(item)) EndOperation_();
            item.SetActive(false);
        } else if (triggerType == TriggerType::Output) {
            ClearLabel_();
        }
    }
    if (On(item, "Obstacle", "Obstacle")) {
        if (triggerType == TriggerType::Last) {
            if (Final(item)) EndOperation_();
            ClearLabel_();
            item.SetActive(false);
        } else if (triggerType == TriggerType::Output) {
            ClearLabel_();
        } else {
            // Index 1 picks the second colour, the warning look; this branch is reached by Input
            // gates.
            Look_(1, "ESCAPE!");
        }
    }
    // Output and Input gates ignore this tag, so their labels stay as they are.
    if (On(item, "Suprise", "Collectible") && triggerType == TriggerType::Last) {
        if (Final(item)) EndOperation_();
        item.SetActive(false);
    }
    if (On(item, "Tattoo", "Collectible")) {
        if (triggerType == TriggerType::Last) {
            if (Final(item)) EndOperation_();
            item.SetActive(false);
        } else if (triggerType == TriggerType::Output) {
            ClearLabel_();
        }
    }
}

// Changes the camera's field of view first, then notifies the judge if there is one, then asks for
// the stage end. A missing judge does not hold back the stage end, but a missing manager skips all
// three steps.
void TriggerManager::EndOperation_() {
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    gm->ChangeCameraFOV(kEndFov, kEndFov, kEndFovSeconds);
    if (WomanBigController* judge = gm->womanBig.Get()) judge->EndTrigger();
    gm->StageEndNewAfterTime();
}

}  // namespace game
