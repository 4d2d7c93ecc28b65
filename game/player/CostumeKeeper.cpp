/*
 * Swaps a character's outfit piece by piece. Each index names the next piece to put on: Open and
 * OpenJewel show a piece and step forward, and Close steps back and hides the piece put on last.
 * Started sets the baseline of normal dresses on, everything else off and all indices at 0.
 * Indices may run one past the end of a list, so they are clamped before use.
 */
#include "game/player/CostumeKeeper.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(CostumeKeeper, engine::Component) {
    t.Field("leftSlipper", &CostumeKeeper::leftSlipper);
    t.Field("rightSlipper", &CostumeKeeper::rightSlipper);
    t.Field("normalDresses", &CostumeKeeper::normalDresses);
    t.Field("goldenDresses", &CostumeKeeper::goldenDresses);
    t.Field("goldWires", &CostumeKeeper::goldWires);
    t.Field("jewelDresses", &CostumeKeeper::jewelDresses);
    t.Field("meshes_gold", &CostumeKeeper::meshes_gold);
    t.Field("meshes_jewellary", &CostumeKeeper::meshes_jewellary);
    t.Field("redColor", &CostumeKeeper::redColor);
    t.Field("blueColor", &CostumeKeeper::blueColor);
    t.Field("greenColor", &CostumeKeeper::greenColor);
    t.Field("material", &CostumeKeeper::material);
    // These methods are registered by name beside the fields; OpenJewel is not among them.
    t.Method("Open", &CostumeKeeper::Open);
    t.Method("Close", &CostumeKeeper::Close);
    t.Method("Dok", &CostumeKeeper::Dok);
    t.Method("ChangeColor", &CostumeKeeper::ChangeColor);
}

namespace {

void ShowAll(const ObjectList& list, bool shown) {
    for (const auto& ref : list)
        if (engine::GameObject* o = ref.Get()) o->SetActive(shown);
}

// An index outside the list or an empty reference is ignored, which lets callers pass index 0 for
// an empty list.
void Show(const ObjectList& list, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (engine::GameObject* o = list[static_cast<size_t>(index)].Get()) o->SetActive(shown);
}

// To the list's last index, then to at least 0 (an empty list gives 0).
int Clamped(int index, const ObjectList& list) {
    return std::max(0, std::min(index, static_cast<int>(list.size()) - 1));
}

// Steps back to the piece put on last and takes it off; at the start there is none.
void TakeOffLast(int& index, const ObjectList& list) {
    if (index <= 0) return;
    // With three pieces and index 3, this gives 2 and hides the last piece. The min also brings
    // back an index that has run past a shorter list.
    index = std::min(index, static_cast<int>(list.size())) - 1;
    Show(list, index, false);
}

}  // namespace

void CostumeKeeper::Started() {
    ShowAll(goldenDresses, false);
    ShowAll(jewelDresses, false);
    ShowAll(goldWires, false);
    ShowAll(normalDresses, true);
    ShowAll(meshes_gold, false);
    ShowAll(meshes_jewellary, false);
    if (engine::GameObject* slipper = leftSlipper.Get()) slipper->SetActive(true);
    if (engine::GameObject* slipper = rightSlipper.Get()) slipper->SetActive(true);
    normalDressId = goldWiresId = goldenDressId = jewelDressId = 0;
}

// Hides one normal piece and shows the golden piece and wire at their own indices. With three
// golden dresses, three calls show 0, 1 and 2 and leave the index at 3; a fourth clamps it to 2,
// shows the last again and returns to 3.
void CostumeKeeper::Open() {
    normalDressId = Clamped(normalDressId, normalDresses);
    goldenDressId = Clamped(goldenDressId, goldenDresses);
    goldWiresId = Clamped(goldWiresId, goldWires);
    Show(normalDresses, normalDressId, false);
    Show(goldenDresses, goldenDressId, true);
    Show(goldWires, goldWiresId, true);
    ++goldenDressId;
    ++normalDressId;
    ++goldWiresId;
}

// Takes one piece off the golden, wire and jewel lists together, each by its own index, so a list
// with nothing put on is left alone.
void CostumeKeeper::Close() {
    TakeOffLast(goldenDressId, goldenDresses);
    TakeOffLast(goldWiresId, goldWires);
    TakeOffLast(jewelDressId, jewelDresses);
    // The normal piece stays off; its index steps back with the golden one so the next Open
    // swaps the same piece again.
    normalDressId = std::max(0, std::min(normalDressId, static_cast<int>(normalDresses.size())) - 1);
}

// Hides the pieces without touching the indices, so a following Open goes on from where the last
// one stopped. The normal dresses are not shown again.
void CostumeKeeper::Dok() {
    ShowAll(goldenDresses, false);
    ShowAll(jewelDresses, false);
    ShowAll(goldWires, false);
}

// Jewels advance on their own index, apart from Open, and the last one is shown again once the
// list is used up.
void CostumeKeeper::OpenJewel(JewelleryColor /*jewelleryColor*/) {
    jewelDressId = Clamped(jewelDressId, jewelDresses);
    Show(jewelDresses, jewelDressId, true);
    ++jewelDressId;
}

void CostumeKeeper::ChangeColor(int jewelColorId) {
    _gameManager = world().FindFirst<GameManager>();
    if (!material) return;
    // The ids run red 0, green 1, blue 2, which differs from the order the colour fields are
    // registered in. Another id leaves the material's colour as it is.
    if (jewelColorId == 0)
        material->color = redColor;
    else if (jewelColorId == 1)
        material->color = greenColor;
    else if (jewelColorId == 2)
        material->color = blueColor;
}

}  // namespace game
