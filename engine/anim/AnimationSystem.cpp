/*
 * Steps the registered animators once per frame from a list sorted by their sequence number. While
 * the list is walked its size must not change, so Add puts newcomers in a waiting list and Remove
 * only blanks the slot; both are settled after the walk. An animator's system_ pointer records
 * membership, which makes a repeated Add or Remove do nothing.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"

namespace engine {

void AnimationSystem::AfterLateFrame(World& world) {
    const float scaled = world.time().DeltaTime();
    const float unscaled = world.time().UnscaledDeltaTime();
    walking_ = true;
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a) a->Update(a->updateMode == AnimUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    walking_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
    auto joining = std::move(joining_);
    joining_.clear();
    for (Animator* a : joining) Insert(*a);
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.system_ == this) return;
    animator.system_ = this;
    if (walking_)
        joining_.push_back(&animator);
    else
        Insert(animator);
}

// The search reads every entry it probes, so the list must hold no nulls; that is why holes are
// erased before the waiting animators are inserted.
void AnimationSystem::Insert(Animator& animator) {
    auto at = std::lower_bound(animators_.begin(), animators_.end(), animator.sequence_,
                               [](const Animator* a, std::uint64_t seq) { return a->sequence_ < seq; });
    animators_.insert(at, &animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.system_ != this) return;
    animator.system_ = nullptr;
    // An animator may join and leave within one walk, before it ever reaches the main list.
    std::erase(joining_, &animator);
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (walking_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

size_t AnimationSystem::AnimatorCount() const {
    return static_cast<size_t>(
               std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; })) +
           joining_.size();
}

AnimationSystem& EnableAnimation(World& world) {
    return world.SystemOf<AnimationSystem>();
}

}  // namespace engine
