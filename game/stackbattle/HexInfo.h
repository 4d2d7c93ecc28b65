#pragma once
// A soldier's hex tile: its number, shown as "+N", and a look that changes with it. Merges and
// plus doors raise the number, minus doors lower it and take the soldier away at zero, and a
// collectible grows the soldier's column. Numbers past the last hex material keep counting
// and keep the last material.

#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/level/RunStats.h"
#include "game/player/ICollectible.h"
#include "game/player/IDoor.h"

namespace engine {
class Text3D;
}

namespace game {

class BaseStackControl;
class GameManager;
class ObjectManager;
class ZuvoPrefab;

class HexInfo : public engine::Component, public IDoor, public ICollectible, public RunStatsSource {
public:
    static constexpr float kPulseTime = 0.2f;
    // World x below this puts a soldier on the left side.
    static constexpr float kLeftSideX = -1;

    engine::Ref<GameManager> gameManagerZuvo;
    int hexNumber = 1;
    engine::Ref<engine::Text3D> hexNumberText;
    engine::Vec3 startScale{1, 1, 1};
    engine::Ref<ObjectManager> objectManager;
    std::vector<std::shared_ptr<engine::Material>> materialList;

    int HexNumber() const { return hexNumber; }

    void Started() override;

    void DoorCrash(bool doorStatus) override;
    void CollectibleCrash() override;
    void HexUpgrade();
    void ReduceHex();
    void DestroyHex();

    void WriteRunStats(nlohmann::json& run) const override;

private:
    // The column this soldier stands in, judged by its side of the squad; null when its parent
    // is not that column.
    BaseStackControl* Column_() const;
    void ShowNumber_();
    ZuvoPrefab* Context_();
};

}  // namespace game
