#pragma once
// Named floats on components that clips can animate ("CanvasGroup.alpha", "Material.alpha").
// A module registers a getter and setter under a name; names not registered fall back to the
// reflection registry: "Type.field" for a float field of a reflected component, or
// "Type.field.r|g|b|a" for one channel of a colour field. The registered way skips the JSON
// round trip of reflection, so use it for anything animated every frame in bulk.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

struct FieldInfo;

struct AnimatedFloatProperty {
    std::function<Component*(GameObject&)> find;  // the component of an object that has it
    std::function<float(Component&)> get;
    std::function<void(Component&, float)> set;
};

// Later registrations under the same name replace earlier ones.
void RegisterAnimatedFloat(std::string name, AnimatedFloatProperty property);

template <class T>
void RegisterAnimatedFloat(std::string name, std::function<float(const T&)> get,
                           std::function<void(T&, float)> set) {
    RegisterAnimatedFloat(std::move(name),
                          AnimatedFloatProperty{
                              [](GameObject& obj) -> Component* { return obj.GetComponent<T>(); },
                              [get](Component& c) { return get(static_cast<T&>(c)); },
                              [set](Component& c, float v) { set(static_cast<T&>(c), v); },
                          });
}

// A named float resolved on one object; reads as unbound once its component is gone.
class AnimatedFloat {
public:
    AnimatedFloat() = default;
    // Empty (with a reason in error) when nothing on obj matches name.
    static AnimatedFloat Resolve(GameObject& obj, std::string_view name, std::string* error = nullptr);

    bool IsBound() const { return static_cast<bool>(target_); }
    float Get() const;
    void Set(float value) const;

private:
    Ref<Component> target_;
    const AnimatedFloatProperty* property_ = nullptr;
    // Reflection fallback: the field, the pointer its reader expects, and a colour channel.
    const FieldInfo* field_ = nullptr;
    void* fieldOwner_ = nullptr;
    int channel_ = -1;
};

}  // namespace engine
