/*
 * Turns a stacking type and its own sub-choice into one object to show. Setup picks that object,
 * drawing from the world's random source for the mixed and random sub-choices, and ShowOnly_ then
 * hides every look before switching the picked one on. The sub-choices that belong to other
 * stacking types are ignored.
 */
#include "game/effects/TypeChanger.h"

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"

namespace game {

// The names in these four lists stand in the same order as the enumerators in the header; keep
// both in step when adding one.
ZUVO_ENUM(StackingType, "IntoBasket", "AboveWood", "Barbell", "ByHanging", "Random");
ZUVO_ENUM(FruitType, "AppleRed", "AppleGreen", "Orange", "Mixed");
ZUVO_ENUM(WeightType, "Type1", "Type2", "Type3", "Random");
ZUVO_ENUM(BarbellType, "Blue", "Green", "Orange", "Red", "Purple", "Mixed");

ZUVO_COMPONENT(TypeChanger, engine::Component) {
    t.Field("gold", &TypeChanger::gold);
    t.Field("appleRed", &TypeChanger::appleRed);
    t.Field("appleGreen", &TypeChanger::appleGreen);
    t.Field("orange", &TypeChanger::orange);
    t.Field("barbellBlue", &TypeChanger::barbellBlue);
    t.Field("barbellGreen", &TypeChanger::barbellGreen);
    t.Field("barbellOrange", &TypeChanger::barbellOrange);
    t.Field("barbellPurple", &TypeChanger::barbellPurple);
    t.Field("barbellRed", &TypeChanger::barbellRed);
    t.Field("weightTypes", &TypeChanger::weightTypes);
    t.Field("stackingType", &TypeChanger::stackingType);
    t.Field("fruitType", &TypeChanger::fruitType);
    t.Field("weightType", &TypeChanger::weightType);
    t.Field("barbellType", &TypeChanger::barbellType);
    t.Method("ShowChosenType", &TypeChanger::ShowChosenType);
}

// Hiding comes first because the shown object is normally one of those hidden. A null argument
// leaves every look switched off.
void TypeChanger::ShowOnly_(engine::GameObject* shown) {
    for (auto* ref : {&gold, &appleRed, &appleGreen, &orange, &barbellBlue, &barbellGreen, &barbellOrange,
                      &barbellPurple, &barbellRed})
        if (engine::GameObject* o = ref->Get()) o->SetActive(false);
    for (auto& ref : weightTypes)
        if (engine::GameObject* o = ref.Get()) o->SetActive(false);
    if (shown) shown->SetActive(true);
}

// The parameters hide the fields of the same names, so a call from code shows a look without
// changing the one content stored.
void TypeChanger::Setup(StackingType stackingType, FruitType fruitType, WeightType weightType,
                        BarbellType barbellType) {
    engine::Random& random = world().random();
    engine::GameObject* shown = nullptr;
    switch (stackingType) {
        case StackingType::IntoBasket: {
            // Kept in FruitType's order, since the enum value is used directly as the index:
            // Orange is 2 and picks the third entry.
            engine::Ref<engine::GameObject>* fruits[] = {&appleRed, &appleGreen, &orange};
            const int pick = fruitType == FruitType::Mixed ? random.Range(0, 3) : static_cast<int>(fruitType);
            shown = fruits[pick]->Get();
            break;
        }
        case StackingType::AboveWood: shown = gold.Get(); break;
        case StackingType::Barbell: {
            // Serves the random draw alone. Its order differs from BarbellType's, where Red is 3
            // and Purple 4, so a cast enum value would pick the wrong colour here; the named
            // colours go through the switch instead.
            engine::Ref<engine::GameObject>* mixed[] = {&barbellBlue, &barbellGreen, &barbellOrange, &barbellPurple,
                                                        &barbellRed};
            switch (barbellType) {
                case BarbellType::Blue: shown = barbellBlue.Get(); break;
                case BarbellType::Green: shown = barbellGreen.Get(); break;
                case BarbellType::Orange: shown = barbellOrange.Get(); break;
                case BarbellType::Red: shown = barbellRed.Get(); break;
                case BarbellType::Purple: shown = barbellPurple.Get(); break;
                case BarbellType::Mixed: shown = mixed[random.Range(0, 5)]->Get(); break;
            }
            break;
        }
        case StackingType::ByHanging: {
            const int pick = weightType == WeightType::Random ? random.Range(0, 3) : static_cast<int>(weightType);
            // The list's length is up to content. With two weights listed, a pick of 2 finds
            // nothing and shown stays null.
            if (pick < static_cast<int>(weightTypes.size())) shown = weightTypes[static_cast<size_t>(pick)].Get();
            break;
        }
        case StackingType::Random: break;
    }
    ShowOnly_(shown);
}

}  // namespace game
