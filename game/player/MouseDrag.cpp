/*
 * Lets the pointer drag or turn an object. Frame picks the mode, decides whether a press began on
 * this object, passes the pointer to Drag while it is held, and then stores the position for the
 * next frame's comparison. Translate and Rotate are static, so a mode key switches every MouseDrag
 * at once. Either deactivated or snapped stops the handling.
 */
#include "game/player/MouseDrag.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/level/GameManager.h"
#include "game/player/PointerReader.h"

namespace game {

bool MouseDrag::Translate = true;
bool MouseDrag::Rotate = false;

ZUVO_COMPONENT(MouseDrag, engine::Component) {
    t.Field("InformEventSystem", &MouseDrag::InformEventSystem);
    t.Field("Sensitivity", &MouseDrag::Sensitivity);
    t.Field("playableRadiusXMin", &MouseDrag::playableRadiusXMin);
    t.Field("playableRadiusXMax", &MouseDrag::playableRadiusXMax);
    t.Field("playableRadiusYMin", &MouseDrag::playableRadiusYMin);
    t.Field("playableRadiusYMax", &MouseDrag::playableRadiusYMax);
    t.Field("snapped", &MouseDrag::snapped);
}

void MouseDrag::Started() {
    _gameManager = world().FindFirst<GameManager>();
    deactivated = false;
    snapped = false;
    // Gives the first rotation a real starting point; otherwise its delta would be measured from
    // the default position.
    LastMousePosition = Viewport_(ReadPointer(world().input()).position);
}

void MouseDrag::Frame() {
    if (deactivated || snapped) return;
    engine::Input& input = world().input();
    if (input.KeyDown("W")) {
        Translate = true;
        Rotate = false;
    } else if (input.KeyDown("E")) {
        Translate = false;
        Rotate = true;
    }
    const PointerReading pointer = ReadPointer(input);
    // The press decides for the whole hold: a pointer pressed elsewhere and then moved over the
    // object does not grab it, and a grabbed object stays grabbed when the pointer slides off.
    if (pointer.down) dragging_ = PressedOnMe_(pointer.position);
    if (!pointer.held) dragging_ = false;
    if (dragging_) Drag(pointer.position);
    // Must come after Drag, which needs the previous frame's position; stored earlier, the
    // rotation delta would be zero.
    LastMousePosition = Viewport_(pointer.position);
    // Checked last, so the frame that sees the manager's flag still finishes its drag. Nothing in
    // Frame clears deactivated again.
    if (_gameManager && _gameManager->_inputDeactivated) deactivated = true;
}

// Repeats the guard from Frame, so a direct call respects it as well.
void MouseDrag::Drag(engine::Vec2 screen) {
    if (deactivated || snapped) return;
    engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) return;
    if (InformEventSystem) world().events().SetSelectedObject(&gameObject());
    engine::Transform& t = transform();
    if (Translate) {
        // The object's own depth is used to turn the flat pointer position back into a world
        // point, so the object stays under the pointer at its distance from the camera.
        const float depth = camera->WorldToScreenPoint(t.Position()).z;
        const engine::Vec3 at = camera->ScreenToWorldPoint(engine::Vec3(screen.x, screen.y, depth));
        // X and y are held within the playable bounds and z is kept. With x bounds of -2 and 2, a
        // pointer at 3.1 leaves the object at 2. Each minimum must not exceed its maximum, as
        // std::clamp requires.
        t.SetPosition(engine::Vec3(std::clamp(at.x, playableRadiusXMin, playableRadiusXMax),
                                   std::clamp(at.y, playableRadiusYMin, playableRadiusYMax), t.Position().z));
    }
    if (Rotate) {
        const engine::Vec2 delta = Viewport_(screen) - LastMousePosition;
        const float dt = time().DeltaTime();
        engine::Transform& view = camera->transform();
        // Multiplying from the left turns the object about the camera's axes rather than its own,
        // so it follows the pointer as seen on screen. With Sensitivity 1 and a 0.02 s frame,
        // moving up by a tenth of the screen turns it 0.1 * 1000 * 0.02 = 2 degrees; the same move
        // to the right gives -2 degrees about the up axis.
        t.SetRotation(glm::angleAxis(glm::radians(delta.y * Sensitivity * 1000 * dt), view.Right()) *
                      t.Rotation());
        t.SetRotation(glm::angleAxis(glm::radians(delta.x * Sensitivity * -1000 * dt), view.Up()) *
                      t.Rotation());
    }
}

// Expresses the position as a fraction of the screen, so a swipe turns the object equally at any
// resolution: 540 of 1080 pixels is 0.5. A size of zero counts as 1 to avoid dividing by zero.
engine::Vec2 MouseDrag::Viewport_(engine::Vec2 screen) const {
    const float w = static_cast<float>(std::max(1, world().ScreenWidth()));
    const float h = static_cast<float>(std::max(1, world().ScreenHeight()));
    return engine::Vec2(screen.x / w, screen.y / h);
}

// Casts a ray from the pointer as far as the camera's far plane. Without a camera, a physics
// system or a hit, the press does not count.
bool MouseDrag::PressedOnMe_(engine::Vec2 screen) const {
    engine::Camera* camera = engine::Camera::Main(world());
    engine::PhysicsWorld* physics = world().FindSystem<engine::PhysicsWorld>();
    if (!camera || !physics) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, camera->farClipPlane, engine::kDefaultRaycastLayers, hit,
                          true))
        return false;
    const engine::GameObject* touched = hit.gameObject();
    // A hit on a child counts too, so the colliders may sit on parts of the object.
    return touched && (touched == &gameObject() || touched->transform().IsChildOf(transform()));
}

}  // namespace game
