/*
 * Turns finger 0 and mouse input into PointerDown, drag, PointerUp and click calls on interface
 * objects. ProcessPointer runs a small state machine on press_: BeginPress picks the target and
 * selection, DragPress and EndPress keep to that target, and CancelPress ends a press with no
 * click. The target comes from RaycastTopmost, which walks the root canvases in drawing order,
 * then PressTargetAt, which climbs to a control. Handlers may destroy objects or components, so
 * those still to be told are held through Ref and checked before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Whether raycasts reach obj, given whether they reach its parent.
bool RaycastsReach(const GameObject& obj, bool parentAllows) {
    // Carrying the parent's answer down spares a climb to the root for each object.
    bool allowed = parentAllows;
    bool sawGroup = false;
    for (const auto& c : obj.Components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        if (!sawGroup && g->ignoreParentGroups) allowed = true;
        sawGroup = true;
        allowed = allowed && g->blocksRaycasts;
    }
    return allowed;
}

// Pre-order walk: the last hit is the one drawn on top.
void Raycast(const GameObject& obj, const UiFrame& parentFrame, bool parentAllows, Vec2 p,
             GameObject*& best) {
    // Returning here drops the whole subtree, children included.
    if (!obj.ActiveSelf()) return;
    const UiFrame frame = ChildFrame(parentFrame, obj);
    const bool allowed = RaycastsReach(obj, parentAllows);
    if (allowed) {
        for (const auto& c : obj.Components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->enabled() && g->raycastTarget && frame.Screen().Contains(p)) {
                // Overwrites any earlier hit, from this canvas or one drawn before it.
                best = const_cast<GameObject*>(&obj);
                break;
            }
        }
    }
    // Children are walked even when this object is blocked or not under the point: a group below
    // may ignore its parents, and a child can lie outside its parent's rectangle.
    for (const auto& child : obj.Children()) Raycast(*child, frame, allowed, p, best);
}

std::vector<Selectable*> EnabledSelectables(const GameObject& obj) {
    std::vector<Selectable*> out;
    for (Selectable* s : obj.GetComponents<Selectable>())
        if (s->enabled()) out.push_back(s);
    return out;
}

bool HasEnabledSelectable(const GameObject& obj) {
    return !EnabledSelectables(obj).empty();
}

}  // namespace

GameObject* EventSystem::RaycastTopmost(Vec2 p) const {
    const std::vector<Canvas*> canvases = CanvasRegistry::Of(world_).RootsInDrawOrder(world_);
    GameObject* best = nullptr;
    const UiFrame screen = ScreenFrame(world_.ScreenWidth(), world_.ScreenHeight());
    for (Canvas* c : canvases) {
        const GameObject& root = c->gameObject();
        // The walk starts at the canvas, so groups on objects above it are taken into account
        // here.
        const bool allowed = !root.Parent() || CanvasGroup::RaycastsAllowedAt(*root.Parent());
        Raycast(root, screen, allowed, p, best);
    }
    return best;
}

bool EventSystem::IsInteractiveAt(Vec2 p) const {
    GameObject* target = PressTargetAt(p);
    return target && HasEnabledSelectable(*target);
}

GameObject* EventSystem::PressTargetAt(Vec2 p) const {
    GameObject* hit = RaycastTopmost(p);
    if (!hit) return nullptr;
    for (GameObject* o = hit; o; o = o->Parent()) {
        // An enabled control counts even when it is not interactable, so a button with
        // interactable off still takes the press instead of passing it to a control above.
        if (HasEnabledSelectable(*o)) return o;
        // Controls above the canvas do not take its presses.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsRoot()) break;
    }
    return hit;
}

void EventSystem::ProcessPointer() {
    Input& in = world_.input();
    bool fingerPressedOrReleased = false;
    for (const Finger& f : in.Fingers(PressView::All)) {
        if (f.id != 0) continue;
        if (f.phase != FingerPhase::Held) fingerPressedOrReleased = true;
        switch (f.phase) {
            case FingerPhase::Down:
                // A second Down while the finger's press is still open: the old press is closed
                // first, so its target still gets a PointerUp.
                if (press_ == PressSource::Finger) CancelPress();
                // If the mouse holds the press, press_ is still Mouse here and the finger is
                // ignored.
                if (press_ == PressSource::None) BeginPress(f.position, PressSource::Finger, 0);
                break;
            case FingerPhase::Held:
                if (press_ == PressSource::Finger) DragPress(f.position);
                break;
            case FingerPhase::Up:
                if (press_ == PressSource::Finger) EndPress(f.position);
                break;
        }
    }
    // No pointer work runs while the app is paused, so a release can go by unseen.
    if (press_ == PressSource::Finger && !in.FingerIsDown(0, PressView::All)) CancelPress();

    // A live window reports the mouse as finger 0 too: a click pressed and released within one
    // frame must not be taken a second time from the mouse button.
    if (fingerPressedOrReleased && press_ != PressSource::Mouse) return;

    const Vec2 pointer = in.PointerPosition();
    const PressView all = PressView::All;
    if (in.MouseButtonDown(all)) {
        if (press_ == PressSource::Mouse) CancelPress();
        if (press_ == PressSource::None) BeginPress(pointer, PressSource::Mouse, PointerEvent::kMouse);
    } else if (in.MouseButtonHeld(all) && press_ == PressSource::Mouse) {
        DragPress(pointer);
    }
    // Not an else branch: a button pressed and released within one frame begins and ends its press
    // here.
    if (in.MouseButtonUp(all) && press_ == PressSource::Mouse) EndPress(pointer);
    // The button is neither held nor just released, so its release went by unseen.
    if (press_ == PressSource::Mouse && !in.MouseButtonHeld(all) && !in.MouseButtonUp(all)) CancelPress();
}

PointerEvent EventSystem::MakeEvent(Vec2 position, int fingerId, GameObject* pressed) const {
    PointerEvent e;
    e.position = position;
    e.pressPosition = pressPosition_;
    e.fingerId = fingerId;
    e.pressedObject = pressed;
    return e;
}

void EventSystem::Deliver(GameObject& obj, const PointerEvent& e, bool down) {
    // A handler may add or remove components; only those there now are told, if still alive.
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj.Components()) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (down)
            c->PointerDown(e);
        else
            c->PointerUp(e);
    }
}

void EventSystem::BeginPress(Vec2 position, PressSource source, int fingerId) {
    // The press is recorded even when nothing is hit, so it keeps the other source out until
    // release.
    press_ = source;
    pressFinger_ = fingerId;
    // Set before MakeEvent, which copies it.
    pressPosition_ = position;
    GameObject* target = PressTargetAt(position);
    pressed_ = target;
    if (!target) {
        selected_ = nullptr;
        return;
    }
    const auto controls = EnabledSelectables(*target);
    const bool selectable =
        std::any_of(controls.begin(), controls.end(), [](Selectable* s) { return s->IsInteractable(); });
    // Pressing empty space or an object with no interactable control clears the selection.
    selected_ = selectable ? target : nullptr;
    Deliver(*target, MakeEvent(position, fingerId, target), true);
}

void EventSystem::DragPress(Vec2 position) {
    GameObject* target = pressed_.Get();
    if (!target) return;
    const PointerEvent e = MakeEvent(position, pressFinger_, target);
    std::vector<Ref<Selectable>> controls;
    for (Selectable* s : EnabledSelectables(*target)) controls.emplace_back(s);
    for (const auto& ref : controls)
        if (Selectable* s = ref.Get(); s && s->IsInteractable()) s->PointerDrag(e);
}

void EventSystem::EndPress(Vec2 position) {
    GameObject* target = pressed_.Get();
    const int finger = pressFinger_;
    // State is cleared before the handlers run, so PressActive and PressedObject already report no
    // press to them.
    press_ = PressSource::None;
    pressed_ = nullptr;
    if (!target) return;
    Ref<GameObject> keep(target);
    const PointerEvent e = MakeEvent(position, finger, target);
    Deliver(*target, e, false);
    // Tested after PointerUp, so an object that the handler destroyed, hid or moved away from the
    // pointer is not clicked.
    if (!keep || PressTargetAt(position) != target) return;
    std::vector<Ref<Selectable>> controls;
    for (Selectable* s : EnabledSelectables(*target)) controls.emplace_back(s);
    for (const auto& ref : controls)
        if (Selectable* s = ref.Get(); s && s->IsInteractable()) s->PointerClick(e);
}

void EventSystem::CancelPress() {
    GameObject* target = pressed_.Get();
    press_ = PressSource::None;
    pressed_ = nullptr;
    // No release position is known, so the event uses the one where the press began.
    if (target) Deliver(*target, MakeEvent(pressPosition_, pressFinger_, target), false);
}

bool EventSystem::ClickByPath(std::string_view path) {
    GameObject* obj = world_.Find(path);
    if (!obj || !obj->ActiveInHierarchy() || obj->IsDestroying()) return false;
    std::vector<Ref<Selectable>> controls;
    for (Selectable* s : EnabledSelectables(*obj))
        if (s->IsInteractable()) controls.emplace_back(s);
    if (controls.empty() || !CanvasGroup::RaycastsAllowedAt(*obj)) return false;

    const Vec2 centre = ScreenRectOf(*obj).Center();
    // Filled by hand, since MakeEvent would copy pressPosition_ from the last real press.
    PointerEvent e;
    e.position = e.pressPosition = centre;
    e.fingerId = 0;
    e.pressedObject = obj;
    Ref<GameObject> keep(obj);
    selected_ = obj;
    Deliver(*obj, e, true);
    if (keep) Deliver(*obj, e, false);
    // IsInteractable is asked again, as the two deliveries above may have switched a control off.
    for (const auto& ref : controls)
        if (Selectable* s = ref.Get(); s && s->IsInteractable()) s->PointerClick(e);
    return true;
}

}  // namespace engine
