#pragma once
// Advances every live, enabled Animator once per frame after LateFrame, in the order the
// animators were created. Animators join when enabled and leave when disabled; one enabled
// while the list is being walked starts with the next frame.

#include <cstddef>
#include <vector>

#include "engine/loop/World.h"

namespace engine {

class Animator;

class AnimationSystem final : public WorldSystem {
public:
    void AfterLateFrame(World& world) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t AnimatorCount() const;

private:
    void Insert(Animator& animator);

    std::vector<Animator*> animators_;  // by creation order; null where one left mid-walk
    std::vector<Animator*> joining_;
    bool walking_ = false;
    bool holes_ = false;
};

// The world's animation system, added on first use.
AnimationSystem& EnableAnimation(World& world);

}  // namespace engine
