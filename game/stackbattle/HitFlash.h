#pragma once
// What a hit looks like on a numbered obstacle or the tower: a white flash over it and its
// number squeezed for a moment, so each bullet that counts is seen to count. The obstacle that
// takes the hit calls Play.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class HitFlash : public engine::Component {
public:
    static constexpr float kFlashTime = 0.07f;
    static constexpr float kSqueeze = 0.7f;
    static constexpr float kSqueezeTime = 0.16f;

    engine::Ref<engine::GameObject> flash;  // shown for a moment on each hit (inactive at rest)
    engine::Ref<engine::GameObject> label;  // the number, squeezed and let go

    void Started() override;
    void Play();

private:
    engine::Routine FlashIE();

    engine::Vec3 labelScale_{1};
    engine::RoutineHandle flashing_;
};

}  // namespace game
