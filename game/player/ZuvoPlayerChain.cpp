// The money chain the runner drags: a head that trails the runner along the course and up to
// fifty pre-placed elements behind it. The activated elements are the chain; a deactivation
// takes off the element added last, and the level fails once the last one is gone.

#include <algorithm>
#include <string>

#include "engine/loop/World.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Text3D.h"
#include "game/level/GameManager.h"
#include "game/player/DollarChild.h"
#include "game/player/Spin.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/scripting/IsActive.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr float kRespaceDelay = 0.2f;
constexpr float kQueueRoutineDelay = 0.3f;
constexpr float kSetSpeedDelay = 0.8f;
constexpr float kOffsetSmoothing = 6.2f;
constexpr double kHeadGapMetres = 0.9;

void SetFlag(engine::GameObject& element, bool on) {
    if (auto* flag = element.GetComponent<IsActive>()) flag->isActive = on;
}

bool Flagged(const engine::GameObject& element) {
    const auto* flag = element.GetComponent<IsActive>();
    return flag && flag->isActive;
}

}  // namespace

engine::SplineFollower* ZuvoPlayerController::FollowerOf_(engine::GameObject* element) const {
    return element ? element->GetComponent<engine::SplineFollower>() : nullptr;
}

// Set-up: Setup has emptied the lists; the holder's elements go back in, switched off, each
// linked to the one in front. The holder leaves the runner so the course alone places them.
void ZuvoPlayerController::TakeChainFromHolder_() {
    longestChain = 0;
    engine::GameObject* holder = dollarChainHolder.Get();
    if (!holder) return;
    holder->transform().SetParent(nullptr, true);
    engine::SplineFollower* front = FollowerOf_(dollarRollEngine.Get());
    for (const auto& child : holder->Children()) {
        engine::GameObject* element = child.get();
        auto* link = element->GetComponent<DollarChild>();
        if (!link) continue;
        link->front = front;
        front = FollowerOf_(element);
        element->SetActive(false);
        SetFlag(*element, false);
        dollarChildObjects.emplace_back(element);
    }
    ShowChainCount_();
}

// Adding --------------------------------------------------------------------------------------

void ZuvoPlayerController::ActivateBodyPart(bool follow) {
    activeBodyPartId = std::clamp(activeBodyPartId, 0, kMaxChain - 1);
    if (activeBodyPartId >= static_cast<int>(dollarChildObjects.size())) return;
    ActivateOneChild(follow);
    StartRoutine(WaitFOrSplineIE());
    ++activeBodyPartId;
}

void ZuvoPlayerController::ActivateOneChild(bool follow) {
    if (activeBodyPartId < 0 || activeBodyPartId >= static_cast<int>(dollarChildObjects.size())) return;
    engine::GameObject* element = dollarChildObjects[static_cast<size_t>(activeBodyPartId)].Get();
    if (!element) return;
    const bool joining = std::none_of(dollarChildObjectsActive.begin(), dollarChildObjectsActive.end(),
                                      [&](const auto& e) { return e.Get() == element; });
    element->SetActive(true);
    SetFlag(*element, true);
    engine::SplineFollower* follower = FollowerOf_(element);
    if (follower) follower->follow = follow;
    if (joining) {
        // It appears at its place behind the last element rather than at the course start.
        engine::GameObject* last =
            dollarChildObjectsActive.empty() ? dollarRollEngine.Get() : dollarChildObjectsActive.back().Get();
        engine::SplineFollower* lead = FollowerOf_(last);
        const auto* link = element->GetComponent<DollarChild>();
        if (follower && lead) {
            follower->motionOffset = lead->motionOffset;
            follower->SetPercent(lead->percent - (link ? link->offset : kQueueSpacing));
        }
        dollarChildObjectsActive.emplace_back(element);
    }
    longestChain = std::max(longestChain, static_cast<int>(dollarChildObjectsActive.size()));
    ShowChainCount_();
}

// Taking away ---------------------------------------------------------------------------------

void ZuvoPlayerController::DeactivateBodyPart() {
    activeBodyPartId = std::clamp(activeBodyPartId, 0, kMaxChain - 1);
    if (dollarChildObjectsActive.empty()) {
        --activeBodyPartId;
        return;
    }
    engine::GameObject* last = dollarChildObjectsActive.back().Get();
    dollarChildObjectsActive.pop_back();
    if (last) {
        last->SetActive(false);
        SetFlag(*last, false);
    }
    // The next activation fills the place just freed.
    activeBodyPartId = static_cast<int>(dollarChildObjectsActive.size());
    ShowChainCount_();
    if (dollarChildObjectsActive.empty()) CheckFinished();
}

void ZuvoPlayerController::DeactivateOneChild() {
    for (const auto& ref : dollarChildObjects) {
        engine::GameObject* element = ref.Get();
        if (!element || !element->ActiveSelf()) continue;
        element->SetActive(false);
        std::erase_if(dollarChildObjectsActive, [&](const auto& e) { return e.Get() == element; });
        ShowChainCount_();
        return;
    }
}

void ZuvoPlayerController::DetachBodyPart() {
    if (dollarChildObjects.size() > 1) dollarChildObjects.erase(dollarChildObjects.begin() + 1);
}

// Spacing -------------------------------------------------------------------------------------

// Each element is placed relative to the one in front, already re-placed.
void ZuvoPlayerController::UpdateQueue(bool /*increase*/) {
    for (size_t i = 1; i < dollarChildObjectsActive.size(); ++i) {
        engine::SplineFollower* front = FollowerOf_(dollarChildObjectsActive[i - 1].Get());
        engine::GameObject* element = dollarChildObjectsActive[i].Get();
        engine::SplineFollower* own = FollowerOf_(element);
        if (!front || !own) continue;
        const auto* link = element->GetComponent<DollarChild>();
        own->SetPercent(front->percent - (link ? link->offset : kQueueSpacing));
    }
}

engine::Routine ZuvoPlayerController::WaitFOrSplineIE() {
    co_await engine::Wait(kRespaceDelay);
    UpdateQueue(true);
}

engine::Routine ZuvoPlayerController::UpdateQueueIE(engine::GameObject* child, int i,
                                                    engine::GameObject* /*previousChild*/,
                                                    engine::GameObject* activeFirst) {
    // Held as references: either object may be destroyed during the wait.
    engine::Ref<engine::GameObject> element = child, first = activeFirst;
    co_await engine::Wait(kQueueRoutineDelay);
    if (!element || !Flagged(*element) || !first) co_return;
    engine::SplineFollower* own = FollowerOf_(element.Get());
    engine::SplineFollower* lead = FollowerOf_(first.Get());
    if (own && lead) own->SetPercent(lead->percent - i * kQueueSpacing);
}

engine::Routine ZuvoPlayerController::UpdateQueue2IE(engine::GameObject* child, int i,
                                                     engine::GameObject* previousChild,
                                                     engine::GameObject* activeFirst) {
    return UpdateQueueIE(child, i, previousChild, activeFirst);
}

engine::Routine ZuvoPlayerController::SetSpeedIE(float speed) {
    co_await engine::Wait(kSetSpeedDelay);
    if (engine::SplineFollower* head = FollowerOf_(dollarRollEngine.Get())) head->followSpeed = speed;
}

// Following -----------------------------------------------------------------------------------

// The head trails the runner along the course and takes its sideways place; the elements take
// the sideways offset of the one in front, damped at each link, so a swerve ripples down.
void ZuvoPlayerController::FollowDollarEngine() {
    engine::SplineFollower* head = FollowerOf_(dollarRollEngine.Get());
    engine::SplineFollower* runner = splineFollower.Get();
    if (!head || !runner) return;
    if (head->follow) {
        const engine::SplinePath* path = runner->spline.Get();
        const double length = path ? path->Length() : 0;
        const double gap = length > 0 ? kHeadGapMetres / length : 0;
        const engine::Transform& root = runner->transform();
        const float side = glm::dot(transform().Position() - root.Position(), root.Right());
        head->motionOffset = {side, 0};
        head->SetPercent(runner->percent - gap);
    }
    const float k = engine::Clamp01(time().DeltaTime() * kOffsetSmoothing);
    engine::Vec2 front = head->motionOffset;
    chainFollowers_.resize(dollarChildObjects.size());
    // The elements behind the last one on the course are switched off: each takes the offset
    // of the one in front when it joins, so easing theirs would change nothing.
    size_t end = chainFollowers_.size();
    while (end > 0) {
        const engine::GameObject* element = dollarChildObjects[end - 1].Get();
        if (element && element->ActiveSelf()) break;
        --end;
    }
    for (size_t i = 0; i < end; ++i) {
        const ChainLink& link = chainFollowers_[i];
        engine::SplineFollower* own = link.follower.Get();
        // Another object in the list's place, or the same address reused, has a follower of its own.
        if (link.element != dollarChildObjects[i].Get() || (!own && link.follower.WasDestroyed()))
            own = RelinkChainFollower_(i);
        if (!own) continue;
        own->motionOffset += (front - own->motionOffset) * k;
        front = own->motionOffset;
    }
}

engine::SplineFollower* ZuvoPlayerController::RelinkChainFollower_(size_t i) {
    engine::GameObject* element = dollarChildObjects[i].Get();
    chainFollowers_[i] = {element, FollowerOf_(element)};
    return chainFollowers_[i].follower.Get();
}

void ZuvoPlayerController::ShowChainCount_() {
    engine::Text3D* label = dollarCountText.Get();
    if (!label) return;
    const size_t rolls = dollarChildObjectsActive.size();
    label->text = rolls == 0 ? "" : "$" + std::to_string(rolls * kRollValue);
}

// The end of the chain ------------------------------------------------------------------------

void ZuvoPlayerController::CheckFinished() {
    if (!dollarChildObjectsActive.empty()) return;
    for (const auto& ref : dollarChildObjects) {
        engine::GameObject* element = ref.Get();
        if (!element) continue;
        if (engine::SplineFollower* follower = FollowerOf_(element)) follower->follow = false;
        if (Spin* spin = element->GetComponentInChildren<Spin>(true)) spin->speed.x = 0;
    }
    if (engine::Text3D* label = dollarCountText.Get()) label->text.clear();
    Fail_("chain empty");
}

}  // namespace game
