/*
 * Eases its object toward a followed target on each physics step and lets other code steer that
 * motion indirectly. The target, `ofset` and `sensivity` are the shared state: the test key,
 * PunchTime and Reframe change these, and PhysicsStep turns them into movement. Shake works apart
 * from them, as a routine that displaces the local position directly.
 */
#include "game/camera/CameraMovement.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/stackbattle/ObjectManager.h"

namespace game {

ZUVO_COMPONENT(CameraMovement, engine::Component) {
    t.Field("target", &CameraMovement::target);
    t.Field("sensivity", &CameraMovement::sensivity);
    t.Field("ofset", &CameraMovement::ofset);
    t.Field("duration", &CameraMovement::duration);
}

void CameraMovement::PhysicsStep() {
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    const engine::Vec3 at = followed->transform().Position();
    // Sideways movement of the target is ignored: a target at (3, 1, 10) with an `ofset` of (2, 5,
    // -8) gives (0, 6, 2).
    newPos = engine::Vec3(0, at.y + ofset.y, at.z + ofset.z);
    const engine::Vec3 now = transform().Position();
    // Each step covers a share of the remaining gap: at 0.5 a gap of 8 shrinks to 4, then 2. The
    // clamp prevents overshooting.
    transform().SetPosition(now + (newPos - now) * std::clamp(sensivity, 0.0f, 1.0f));
}

void CameraMovement::Frame() {
    // Desktop test key: look at the king up close.
    if (!world().input().KeyDown("U")) return;
    ObjectManager* registry = ObjectManager::Instance();
    engine::GameObject* king = registry ? registry->KingObject() : nullptr;
    if (king && king->transform().ChildCount() > 1) target = &king->transform().GetChild(1)->gameObject();
    sensivity = 0.5f;
}

engine::Routine CameraMovement::Shake(float newMagnitude) {
    // Any negative magnitude selects the default; zero is kept and gives no displacement.
    const float magnitude = newMagnitude < 0 ? kDefaultShake : newMagnitude;
    const engine::Vec3 rest = transform().LocalPosition();
    engine::Random& random = world().random();
    elasped = 0;
    while (elasped < duration) {
        const engine::Vec3 now = transform().LocalPosition();
        // Kicks add to the current x and y, so these wander from frame to frame, while z stays at
        // its resting value.
        transform().SetLocalPosition(engine::Vec3(now.x + random.Range(-0.01f, 0.01f) * magnitude,
                                                  now.y + random.Range(-0.12f, 0.12f) * magnitude, rest.z));
        elasped += time().DeltaTime();
        co_await engine::NextFrame();
    }
    transform().SetLocalPosition(rest);
}

void CameraMovement::PunchTime(engine::GameObject* newTarget, bool isFlyEnemy) {
    target = newTarget;
    if (!isFlyEnemy) {
        sensivity = 0.5f;
        return;
    }
    // The follow starts almost still and regains speed over two seconds, from 0.01 to 0.1.
    sensivity = 0.01f;
    auto& tweens = world().tweens();
    tweens.To([this] { return sensivity; }, [this](float v) { sensivity = v; }, 0.1f, 2.0f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this);
    // The camera pulls back to watch the boss fly.
    tweens.To([this] { return ofset.z; }, [this](float v) { ofset.z = v; }, ofset.z - 3, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(1)
        .SetTarget(*this);
}

void CameraMovement::Reframe(const engine::Vec3& newOffset, const engine::Vec3& eulerAngles, float fieldOfView,
                             float seconds) {
    auto& tweens = world().tweens();
    // The offset is tweened, not the position, because PhysicsStep keeps pulling the position
    // toward target plus offset.
    tweens.To([this] { return ofset; }, [this](const engine::Vec3& v) { ofset = v; }, newOffset, seconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*this);
    tweens.RotateEuler(transform(), eulerAngles, seconds).SetEase(engine::Ease::InOutQuad);
    engine::Camera* lens = gameObject().GetComponentInChildren<engine::Camera>();
    if (!lens) return;
    // The tween outlives this call, so its callbacks check the reference before touching the
    // camera.
    engine::Ref<engine::Camera> lensRef(lens);
    tweens
        .To([lensRef] { return lensRef ? lensRef->fieldOfView : 0.0f; },
            [lensRef](float v) {
                if (lensRef) lensRef->fieldOfView = v;
            },
            fieldOfView, seconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*lens);
}

}  // namespace game
