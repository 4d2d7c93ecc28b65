#pragma once
// Routes presses of finger 0 and of the mouse button to interface elements, once per frame
// right after input.
//
// A press goes to the topmost enabled Graphic with raycastTarget under the pointer: canvases
// in sort order (higher on top), then later in the tree on top of earlier (children over their
// parent, later siblings over earlier ones). Inactive objects and everything under a canvas
// group that does not block raycasts are passed over. The pressed object is the nearest one at
// or above that graphic with a control (Selectable), or the graphic's own object.
//
// The pressed object's active, enabled components get PointerDown; on release they get
// PointerUp, and if the release is over the same pressed object its interactable controls are
// clicked. One press is followed at a time: while finger 0 holds one the mouse button is
// ignored and the other way round (a live window reports a mouse as finger 0 as well).

#include <string_view>

#include "engine/math/Types.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class GameObject;
class World;

class EventSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void ProcessPointer();

    // The topmost raycast-target graphic's object at a screen position, or null.
    GameObject* RaycastTopmost(Vec2 screenPosition) const;
    // The object a press at the position would go to, or null.
    GameObject* PressTargetAt(Vec2 screenPosition) const;
    bool IsPointerOverInterface(Vec2 screenPosition) const {
        return RaycastTopmost(screenPosition) != nullptr;
    }
    // Whether a press at the position goes to a control (a Selectable: button, slider, toggle,
    // joystick). The world's Input asks this as a press begins and keeps such presses from
    // the game.
    bool IsInteractiveAt(Vec2 screenPosition) const;

    // The object holding the current press (null when none, or when it went nowhere).
    GameObject* PressedObject() const { return pressed_.Get(); }
    bool PressActive() const { return press_ != PressSource::None; }
    GameObject* SelectedObject() const { return selected_.Get(); }
    void SetSelectedObject(GameObject* obj) { selected_ = obj; }

    // Presses and releases the control at an object path ("Canvas/Panel/NextButton") as a
    // finger would, at the centre of its rectangle, whatever covers it. False with no effect
    // when the object is missing, inactive, has no interactable control or is under a canvas
    // group that does not block raycasts.
    bool ClickByPath(std::string_view path);

private:
    enum class PressSource { None, Finger, Mouse };

    void BeginPress(Vec2 position, PressSource source, int fingerId);
    void DragPress(Vec2 position);
    void EndPress(Vec2 position);
    // Ends a press whose release was missed: PointerUp, no click.
    void CancelPress();
    PointerEvent MakeEvent(Vec2 position, int fingerId, GameObject* pressed) const;
    void Deliver(GameObject& obj, const PointerEvent& e, bool down);

    World& world_;
    PressSource press_ = PressSource::None;
    int pressFinger_ = 0;
    Vec2 pressPosition_{0, 0};
    Ref<GameObject> pressed_;
    Ref<GameObject> selected_;
};

}  // namespace engine
