/*
 * Keeps the number of a soldier's tile in step with its label and material. Doors enter through
 * DoorCrash, which passes the change on to HexUpgrade, ReduceHex or DestroyHex; the first two
 * redraw through ShowNumber_. Removing the soldier and growing the column are left to the
 * component that Column_ finds on the parent. Started has to run first, because it fills the
 * material list and the resting scale used later.
 */
#include "game/stackbattle/HexInfo.h"

#include <algorithm>
#include <string>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text3D.h"
#include "game/audio/VibrationController.h"
#include "game/level/GameManager.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/PoolManager.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"

namespace game {

ZUVO_COMPONENT(HexInfo, engine::Component) {
    t.Field("hexNumber", &HexInfo::hexNumber);
    t.Field("hexNumberText", &HexInfo::hexNumberText);
    t.Method("HexUpgrade", &HexInfo::HexUpgrade);
    t.Method("ReduceHex", &HexInfo::ReduceHex);
    t.Method("DestroyHex", &HexInfo::DestroyHex);
    t.Method("CollectibleCrash", &HexInfo::CollectibleCrash);
}

void HexInfo::Started() {
    gameManagerZuvo = world().FindFirst<GameManager>();
    objectManager = ObjectManager::Instance();
    if (!hexNumberText && transform().ChildCount() > 1)
        hexNumberText = transform().GetChild(1)->gameObject().GetComponent<engine::Text3D>();
    // Taken before any pulse, so HexUpgrade has a true resting size to return to.
    startScale = transform().LocalScale();
    if (ObjectManager* registry = objectManager.Get()) materialList = registry->HexMaterial();
}

BaseStackControl* HexInfo::Column_() const {
    engine::Transform* parent = transform().Parent();
    if (!parent) return nullptr;
    if (transform().Position().x < kLeftSideX) return parent->gameObject().GetComponent<StackControlLeft>();
    return parent->gameObject().GetComponent<StackControlRight>();
}

// HexUpgrade adds its own 1, while ReduceHex just redraws, so the subtraction is done here. A tile
// at 3 drops to 2 and is redrawn; a tile at 1 drops to 0 and its soldier is removed.
void HexInfo::DoorCrash(bool doorStatus) {
    if (doorStatus) {
        HexUpgrade();
        return;
    }
    hexNumber -= 1;
    if (hexNumber <= 0)
        DestroyHex();
    else
        ReduceHex();
}

void HexInfo::HexUpgrade() {
    hexNumber += 1;
    ShowNumber_();
    auto& tweens = world().tweens();
    engine::Ref<engine::GameObject> self(&gameObject());
    // The callback runs 0.2 s later and uses this, so it first checks through self that the object
    // still exists. Both tweens aim at multiples of startScale, so repeated upgrades do not add up
    // to a larger tile.
    tweens.Scale(transform(), startScale * 1.5f, kPulseTime).OnComplete([this, self] {
        if (self) world().tweens().Scale(transform(), startScale, kPulseTime);
    });
    if (PoolManager* pool = GetComponent<PoolManager>()) pool->ChangeMaterial();
}

void HexInfo::ReduceHex() {
    ShowNumber_();
    if (PoolManager* pool = GetComponent<PoolManager>()) pool->ChangeMaterial();
}

void HexInfo::ShowNumber_() {
    if (engine::Text3D* label = hexNumberText.Get()) label->SetText("+" + std::to_string(hexNumber));
    // The empty check also protects size() - 1 below, which would wrap around on an empty list.
    if (materialList.empty() || hexNumber < 1) return;
    // With 5 materials, number 3 takes entry 2, and number 9 is held at entry 4.
    const size_t entry = std::min(static_cast<size_t>(hexNumber - 1), materialList.size() - 1);
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // Read before the swap, because the pieces are recognised below by the old material. Pieces
    // wearing something else keep it.
    const std::shared_ptr<engine::Material> worn = renderer->sharedMaterial();
    const std::shared_ptr<engine::Material>& look = materialList[entry];
    renderer->SetSharedMaterial(look);
    // The pieces of the tile the soldier carries wear its look with it.
    if (!worn || worn == look) return;
    for (engine::MeshRenderer* piece : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        if (piece->sharedMaterial() == worn) piece->SetSharedMaterial(look);
}

void HexInfo::DestroyHex() {
    if (BaseStackControl* column = Column_()) column->DestroySoldier(&gameObject());
}

// The level's manager holds the game context; a search of the whole scene is the fallback.
ZuvoPrefab* HexInfo::Context_() {
    if (GameManager* manager = gameManagerZuvo.Get())
        if (ZuvoPrefab* context = manager->_zuvoPrefab.Get()) return context;
    return ZuvoPrefab::Find(world());
}

void HexInfo::CollectibleCrash() {
    if (ZuvoPrefab* context = Context_())
        if (context->vibrationController)
            context->vibrationController->Vibrate(engine::HapticPreset::LightImpact);
    if (BaseStackControl* column = Column_()) column->HexNumberUp(false, &gameObject());
}

void HexInfo::WriteRunStats(nlohmann::json& run) const {
    // Several tiles write to the same key, so the larger value is kept: 2, 5 and 3 leave 5 in
    // whatever order they report.
    run["highestHex"] = std::max(run.value("highestHex", 0), hexNumber);
}

}  // namespace game
