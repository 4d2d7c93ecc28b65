#pragma once
// Fades and gates a whole interface subtree: alpha multiplies down the tree, and a group that
// is not interactable (or does not block raycasts) turns that off for everything under it.
// A group with ignoreParentGroups stops the walk up. Disabled groups have no effect.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float value) { alpha = Clamp01(value); }
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // The product of the alphas of the groups on obj and above it.
    static float AlphaOf(const GameObject& obj);
    static bool InteractableAt(const GameObject& obj);
    static bool RaycastsAllowedAt(const GameObject& obj);
};

}  // namespace engine
