#pragma once
// A behaviour attached to a game object. The world calls its hooks at fixed moments of the
// frame (see engine/loop/World.h for the order).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;
class Time;
class Routine;
class RoutineHandle;
class RoutineSet;
struct PointerEvent;
struct TypeInfo;

// Which per-frame hooks a component type overrides; the world keeps only those in its lists,
// and contacts are only told to components that handle them.
enum HookBits : std::uint8_t {
    kHookFrame = 1,
    kHookLateFrame = 2,
    kHookPhysicsStep = 4,
    kHookTrigger = 8,
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;
    const std::string& Name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // The reflected type this component was registered as, or null for unregistered types.
    const TypeInfo* Type() const { return type_; }
    // Its registered type's index, or -1.
    int TypeIndex() const { return typeIndex_; }

    template <class T>
    T* GetComponent() const;

    // Timed routines, owned by this component. Deactivating the object stops them; disabling
    // only the component does not.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    int RunningRoutineCount() const;

    // Delayed calls of a reflected method by name, in scaled time.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Hooks ------------------------------------------------------------------------------
    virtual void Created() {}   // once, when the object is first active
    virtual void Started() {}   // once, before the first Frame or PhysicsStep
    virtual void Enabled() {}   // each time it becomes active and enabled
    virtual void Disabled() {}  // each time it stops being active and enabled
    virtual void Frame() {}
    virtual void LateFrame() {}
    virtual void PhysicsStep() {}
    virtual void TriggerEnter(Collider&) {}
    virtual void TriggerStay(Collider&) {}
    virtual void TriggerExit(Collider&) {}
    // Whether its type overrides one of the three trigger hooks above.
    bool HandlesTriggers() const { return (hooks_ & kHookTrigger) != 0; }
    virtual void PointerDown(const PointerEvent&) {}
    virtual void PointerUp(const PointerEvent&) {}
    virtual void AppPaused(bool /*paused*/) {}
    virtual void AppQuitting() {}
    virtual void Destroyed() {}  // only for components whose Created ran

private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend std::uint8_t HooksOf();
    friend struct ComponentAccess;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    int typeIndex_ = -1;
    std::uint8_t hooks_ = kHookFrame | kHookLateFrame | kHookPhysicsStep | kHookTrigger;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // Enabled() ran and Disabled() has not
    bool startQueued_ = false;
    bool destroying_ = false;
    bool listed_ = false;  // in the world's hook lists
    std::unique_ptr<RoutineSet> routines_;
};

// For factories that build components outside GameObject::AddComponent.
struct ComponentAccess {
    static void SetHooks(Component& c, std::uint8_t hooks) { c.hooks_ = hooks; }
    static void SetType(Component& c, const TypeInfo* type) { c.type_ = type; }
};

// A hook counts as overridden when &T::Hook is no longer Component's own member.
template <class T>
std::uint8_t HooksOf() {
    std::uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Frame), decltype(&Component::Frame)>) bits |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::LateFrame), decltype(&Component::LateFrame)>)
        bits |= kHookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::PhysicsStep), decltype(&Component::PhysicsStep)>)
        bits |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::TriggerEnter), decltype(&Component::TriggerEnter)> ||
                  !std::is_same_v<decltype(&T::TriggerStay), decltype(&Component::TriggerStay)> ||
                  !std::is_same_v<decltype(&T::TriggerExit), decltype(&Component::TriggerExit)>)
        bits |= kHookTrigger;
    return bits;
}

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine
