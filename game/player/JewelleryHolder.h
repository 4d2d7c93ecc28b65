/*
 * Declares a component that is nearly all data: its lists are public and used directly, and
 * Started is its one piece of behaviour.
 */
#pragma once
// A character's hand decoration slots and the material sets of her looks.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/player/JewelleryRecords.h"

namespace game {

class JewelleryHolder : public engine::Component {
public:
    using Materials = std::vector<std::shared_ptr<engine::Material>>;

    // Held by value, so each character has slot lists of her own.
    Hand hand;
    // The lists hold shared pointers, so several characters can use one material, and a change
    // made to it shows on all of them.
    Materials nailMaterials, morlukMaterials, handMaterials, hairMaterials, skinMaterials, dressMaterials,
        eyeMaterials, lipMaterials, tattooHandMaterials, tattooArmMaterials, tattooBellyMaterials,
        tattooChestLeftMaterials, tattooChestRightMaterials, tattooLegMaterials;
    ObjectList hairs, earRing;
    std::shared_ptr<engine::Material> tattooPlaceHolderMaterial;

    void Started() override;
};

}  // namespace game
