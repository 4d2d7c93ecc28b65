#pragma once
// A soft dark disc on the ground under a zombie's body, so it stands on the course instead of
// floating over it. It lies where the body is, at the height of the zombie's feet, and shrinks
// as a thrown body flies up off the ground.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class ZombieShadow : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;    // the bone it lies under
    engine::Ref<engine::GameObject> ground;  // stands on the ground: the zombie's own root
    float restHeight = 0.95f;                // the body's height over the ground when standing
    float fadeHeight = 3;                    // metres over its rest at which it has shrunk most
    float lift = 0.03f;                      // over the ground, so the ground never covers it

    // How much of its size the disc keeps with the body this far above its rest height.
    static float SizeAt(float raised, float fadeHeight);

    void Created() override;
    void LateFrame() override;

private:
    engine::Vec3 size_{1, 1, 1};
};

}  // namespace game
