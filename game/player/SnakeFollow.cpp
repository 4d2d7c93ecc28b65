/*
 * Builds a chain of parts and eases each one toward its predecessor. Started empties the list and
 * fills it through AddBodyPart, which appends at the tail; Frame then runs Move while canMove is
 * set. bodyParts is ordered front to back and holds plain pointers, so a part's object must
 * outlive its entry.
 */
#include "game/player/SnakeFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflect.h"
#include "engine/spline/SplineFollower.h"
#include "game/player/Spin.h"

namespace game {

namespace {

// Spherical interpolation of two position vectors: direction and length both interpolated.
engine::Vec3 SlerpVector(const engine::Vec3& a, const engine::Vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no usable direction, and dividing by it would spoil the
    // result, so the blend is linear.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const engine::Vec3 da = a / la, db = b / lb;
    const float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    engine::Vec3 dir = da;
    // Near 0 or 180 degrees the sine in the divisor nears zero; the direction of a is kept and
    // only the length changes.
    if (angle > 1e-4f && angle < 3.14149f) {
        const float s = std::sin(angle);
        dir = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    // Halfway from (1,0,0) to (0,3,0) the direction is at 45 degrees and the length 2, giving
    // about (1.41,1.41,0).
    return dir * (la + (lb - la) * t);
}

}  // namespace

ZUVO_COMPONENT(SnakeFollow, engine::Component) {
    t.Field("beginSize", &SnakeFollow::beginSize);
    t.Field("dollarHolder", &SnakeFollow::dollarHolder);
    t.Field("dis", &SnakeFollow::dis);
    t.Field("canMove", &SnakeFollow::canMove);
    t.Method("AddBodyPart", &SnakeFollow::AddBodyPart);
    t.Method("Move", &SnakeFollow::Move);
    t.Method("DetachBodyPart", &SnakeFollow::DetachBodyPart);
}

void SnakeFollow::Started() {
    bodyParts.clear();
    for (int i = 0; i < beginSize - 1; ++i) AddBodyPart();
    canMove = true;
}

void SnakeFollow::AddBodyPart() {
    engine::GameObject* part = world().assets().InstantiateTemplate(kPartAsset);
    if (!part) return;
    if (Spin* spin = part->GetComponentInChildren<Spin>(true)) spin->speed.x = kPartSpin;
    // A new part comes in at the tail rather than wherever the asset was made.
    part->transform().SetPosition(bodyParts.empty() ? transform().Position() : bodyParts.back()->Position());
    engine::GameObject* holder = dollarHolder.Get();
    if (holder) part->transform().SetParent(&holder->transform(), true);
    auto* follower = part->GetComponent<engine::SplineFollower>();
    // The snake moves its parts; left to itself the follower would pin them to the course.
    if (follower) follower->SetPlacedByOthers(true);
    if (!bodyParts.empty()) {
        if (auto* last = bodyParts.back()->gameObject().GetComponent<engine::SplineFollower>())
            last->startPosition = 0;
        if (follower) follower->startPosition = 0;
    } else {
        if (follower) follower->percent = 0;
        if (holder) part->transform().SetRotation(holder->transform().Rotation());
    }
    bodyParts.push_back(&part->transform());
    part->SetActive(true);
}

void SnakeFollow::Move() {
    // At 60 frames per second t is 0.1; the cap makes a frame longer than a sixth of a second land
    // on the target instead of overshooting.
    const float t = std::min(1.0f, time().DeltaTime() * kMoveSmoothing);
    for (size_t i = 0; i < bodyParts.size(); ++i) {
        curBodyPart = bodyParts[i];
        // Going front to back, each part aims at a predecessor already moved this frame. Local
        // positions are compared directly, which presumes a shared parent space.
        PrevBodyPart = i == 0 ? &transform() : bodyParts[i - 1];
        const engine::Vec3 from = curBodyPart->LocalPosition();
        const engine::Vec3 to = PrevBodyPart->LocalPosition();
        dis = glm::length(to - from);
        curBodyPart->SetLocalPosition(SlerpVector(from, to, t));
    }
}

void SnakeFollow::DetachBodyPart() {
    // The former third part follows the first from the next Move on; a chain of one or none is
    // left alone.
    if (bodyParts.size() > 1) bodyParts.erase(bodyParts.begin() + 1);
}

void SnakeFollow::Frame() {
    // Tested as held, so a part is added every frame the key stays down, before Move eases the
    // chain.
    if (world().input().KeyHeld("Q")) AddBodyPart();
    if (canMove) Move();
}

}  // namespace game
