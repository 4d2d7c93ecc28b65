/*
 * Registers a character's decoration slots and material lists, and hides one ring at the start.
 * Apart from that step the component is plain data for other code to read.
 */
#include "game/player/JewelleryHolder.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(JewelleryHolder, engine::Component) {
    // Hand is itself a registered record, so this one field brings in the whole tree of fingers,
    // rings, nails and bracelets.
    t.Field("hand", &JewelleryHolder::hand);
    t.Field("nailMaterials", &JewelleryHolder::nailMaterials);
    t.Field("morlukMaterials", &JewelleryHolder::morlukMaterials);
    t.Field("handMaterials", &JewelleryHolder::handMaterials);
    t.Field("hairMaterials", &JewelleryHolder::hairMaterials);
    t.Field("skinMaterials", &JewelleryHolder::skinMaterials);
    t.Field("dressMaterials", &JewelleryHolder::dressMaterials);
    t.Field("eyeMaterials", &JewelleryHolder::eyeMaterials);
    t.Field("lipMaterials", &JewelleryHolder::lipMaterials);
    t.Field("tattooHandMaterials", &JewelleryHolder::tattooHandMaterials);
    t.Field("tattooArmMaterials", &JewelleryHolder::tattooArmMaterials);
    t.Field("tattooBellyMaterials", &JewelleryHolder::tattooBellyMaterials);
    t.Field("tattooChestLeftMaterials", &JewelleryHolder::tattooChestLeftMaterials);
    t.Field("tattooChestRightMaterials", &JewelleryHolder::tattooChestRightMaterials);
    t.Field("tattooLegMaterials", &JewelleryHolder::tattooLegMaterials);
    t.Field("hairs", &JewelleryHolder::hairs);
    t.Field("earRing", &JewelleryHolder::earRing);
    t.Field("tattooPlaceHolderMaterial", &JewelleryHolder::tattooPlaceHolderMaterial);
}

// Touches just the first entry of ringsGood in the first bogum of the first finger; the other
// slots keep the state they had. The emptiness checks run from the outer list inwards, so an index
// is used after its list is known to have an entry, and a character with no fingers or rings is
// accepted.
void JewelleryHolder::Started() {
    // The first ring slot starts bare.
    if (hand.fingers.empty() || hand.fingers[0].bogums.empty() || hand.fingers[0].bogums[0].ringsGood.empty()) return;
    // The slot may exist and still refer to no object.
    if (engine::GameObject* ring = hand.fingers[0].bogums[0].ringsGood[0].Get()) ring->SetActive(false);
}

}  // namespace game
