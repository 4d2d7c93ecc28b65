#pragma once
// One visible piece of a zombie's skin, worn on a bone of its ragdoll: it keeps its authored
// offset from the bone, so it follows the animation while the zombie lives and the tumbling
// bone once the body is let go. Its size follows the bone and, when set, a sizer (the animated
// bone), so a swelling head or a limb shrunk away after breaking off shows on the skin.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class ZombieSkinPiece : public engine::Component {
public:
    engine::Ref<engine::GameObject> bone;
    engine::Ref<engine::GameObject> sizer;

    void Created() override;
    void LateFrame() override;

private:
    engine::Vec3 offset_{0, 0, 0};
    engine::Quat turn_{1, 0, 0, 0};
    engine::Vec3 size_{1, 1, 1};
};

}  // namespace game
