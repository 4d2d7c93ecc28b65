#pragma once
// A character's outfit, changed step by step: each Open swaps the next normal piece for its
// golden one and adds the next gold wire, OpenJewel adds the next jewel piece, Close takes the
// last piece put on off again, and Dok strips every golden and jewel piece. Each index stops at
// its list's ends, so extra calls repeat the end piece or do nothing. The jewel material can be
// recoloured.

#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/player/JewelType.h"
#include "game/player/JewelleryRecords.h"

namespace game {

class GameManager;

class CostumeKeeper : public engine::Component {
public:
    engine::Ref<GameManager> _gameManager;
    int normalDressId = 0, goldWiresId = 0, goldenDressId = 0, jewelDressId = 0;
    engine::Ref<engine::GameObject> leftSlipper, rightSlipper;
    ObjectList normalDresses, goldenDresses, goldWires, jewelDresses;
    ObjectList meshes_gold, meshes_jewellary;
    engine::Color redColor = engine::Color(1, 0, 0, 1);
    engine::Color blueColor = engine::Color(0, 0, 1, 1);
    engine::Color greenColor = engine::Color(0, 1, 0, 1);
    std::shared_ptr<engine::Material> material;

    void Started() override;
    void Open();
    void Close();
    void Dok();
    void OpenJewel(JewelleryColor jewelleryColor);
    // 0 red, 1 green, 2 blue; other ids change nothing.
    void ChangeColor(int jewelColorId);
};

}  // namespace game
