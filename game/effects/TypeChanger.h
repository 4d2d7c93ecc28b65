#pragma once
// Shows one look of a stacked pickup: a fruit in a basket, gold on wood, a barbell of some
// colour or a hanging weight, chosen by the stacking type and that type's own choice. Content
// names the look in the fields below and shows it with ShowChosenType, since a bound call
// carries one value at most.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

enum class StackingType { IntoBasket, AboveWood, Barbell, ByHanging, Random };
enum class FruitType { AppleRed, AppleGreen, Orange, Mixed };
enum class WeightType { Type1, Type2, Type3, Random };
enum class BarbellType { Blue, Green, Orange, Red, Purple, Mixed };

class TypeChanger : public engine::Component {
public:
    engine::Ref<engine::GameObject> gold;
    engine::Ref<engine::GameObject> appleRed, appleGreen, orange;
    engine::Ref<engine::GameObject> barbellBlue, barbellGreen, barbellOrange, barbellPurple, barbellRed;
    std::vector<engine::Ref<engine::GameObject>> weightTypes;
    // The look ShowChosenType shows.
    StackingType stackingType = StackingType::Random;
    FruitType fruitType = FruitType::Mixed;
    WeightType weightType = WeightType::Random;
    BarbellType barbellType = BarbellType::Mixed;

    void Setup(StackingType stackingType, FruitType fruitType, WeightType weightType, BarbellType barbellType);
    void ShowChosenType() { Setup(stackingType, fruitType, weightType, barbellType); }

private:
    void ShowOnly_(engine::GameObject* shown);
};

}  // namespace game
