/*
 * Casts a ray from the pointer into the physics world and steps the object toward the hit, then
 * turns it part of the way to face that point. Frame stores the input axes for the force push in
 * Move, while the pointer walk in Movement reads the input itself and runs only when it is called.
 * The body, camera and animator are looked up once on creation.
 */
#include "game/player/PlayerControllerZuvoDevTarvel.h"

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(PlayerControllerZuvoDevTarvel, engine::Component) {
    t.Field("turnSpeed", &PlayerControllerZuvoDevTarvel::turnSpeed);
    t.Field("speed", &PlayerControllerZuvoDevTarvel::speed);
    t.Field("lerpValue", &PlayerControllerZuvoDevTarvel::lerpValue);
    t.Field("layer", &PlayerControllerZuvoDevTarvel::layer);
    t.Field("moveSpeed", &PlayerControllerZuvoDevTarvel::moveSpeed);
    t.Method("Movement", &PlayerControllerZuvoDevTarvel::Movement);
}

void PlayerControllerZuvoDevTarvel::Created() {
    rb = GetComponent<engine::Rigidbody>();
    cam = engine::Camera::Main(world());
    animator = GetComponent<engine::Animator>();
}

void PlayerControllerZuvoDevTarvel::Frame() {
    xInput = world().input().GetAxis("Horizontal");
    zInput = world().input().GetAxis("Vertical");
}

void PlayerControllerZuvoDevTarvel::Movement() {
    engine::Camera* camera = cam.Get();
    engine::PhysicsWorld* physics = world().FindSystem<engine::PhysicsWorld>();
    if (!camera || !physics) return;
    const engine::Ray ray = camera->ScreenPointToRay(world().input().PointerPosition());
    engine::RaycastHit hit;
    // Only colliders in the layer mask count; the default of -1 sets every bit and so accepts all
    // layers. A miss leaves position and rotation untouched.
    if (!physics->Raycast(ray.origin, ray.direction, 1e9f, static_cast<unsigned>(layer), hit)) return;
    engine::Transform& t = transform();
    const engine::Vec3 p = t.Position();
    // The hit is brought to the object's own height, so walking and turning stay level on uneven
    // ground.
    const engine::Vec3 level(hit.point.x, p.y, hit.point.z);
    const engine::Vec3 target = p + (level - p) * engine::Clamp01(lerpValue);
    const engine::Vec3 gap = target - p;
    const float step = speed * time().DeltaTime();
    const float length = glm::length(gap);
    // The move is capped at step and never overshoots: at speed 5 and a 0.02 s frame, step is 0.1,
    // so a gap of 3 advances 0.1 while a gap of 0.05 lands on the target. The zero test keeps an
    // empty gap from being divided by its length.
    t.SetPosition(length <= step || length == 0 ? target : p + gap / length * step);
    const engine::Vec3 facing = level - t.Position();
    // Measured from the new position; once the object stands on the point there is no direction to
    // face, so it keeps its rotation.
    if (glm::length(facing) < 1e-5f) return;
    const engine::Quat from = t.Rotation();
    // SetForward is used to work out the full look rotation, which is read back and then replaced
    // by a blend from the old one.
    t.SetForward(facing);
    const engine::Quat look = t.Rotation();
    t.SetRotation(glm::slerp(from, look, engine::Clamp01(turnSpeed * time().DeltaTime())));
}

void PlayerControllerZuvoDevTarvel::Move() {
    if (engine::Rigidbody* body = rb.Get()) body->AddForce(moveSpeed * engine::Vec3(xInput, 0, zInput));
}

}  // namespace game
