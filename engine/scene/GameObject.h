#pragma once
// A node of the scene tree: name, tag, layer, active flag, ordered children and components.
// The tree owns its objects and an object owns its components, so lifetime follows the tree.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

class GameObject final : public Object {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs the creation and enable hooks of components that were waiting for it;
    // deactivating runs the disable hooks and stops their routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Scene& scene() const { return *scene_; }
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // "Root/Child/Grandchild".
    std::string Path() const;
    bool IsDestroying() const { return destroying_; }

    // Components ---------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class Component;

    void RefreshActiveInHierarchy();
    void ForEachInSubtree(const auto& fn);

    World& world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->hooks_ = HooksOf<T>();
    return static_cast<T&>(AddComponent(std::move(component)));
}

// True when the component is now of the type it was registered as: not half built or half
// destroyed, when a cast answers for a base class instead.
bool HasItsRegisteredType(const Component& c);

// Whether the components of one registered type are Ts never changes, so it is learnt from one
// dynamic_cast per pair of types: lookups walk many components that are not the one asked for.
template <class T>
std::vector<signed char>& IsACache() {
    static std::vector<signed char> known;  // by type index: 0 not yet known, 1 a T, -1 not
    return known;
}

template <class T>
T* AsComponentOf(Component* c) {
    const int index = c->TypeIndex();
    if (index < 0) return dynamic_cast<T*>(c);
    std::vector<signed char>& known = IsACache<T>();
    if (static_cast<size_t>(index) >= known.size()) known.resize(static_cast<size_t>(index) + 1, 0);
    signed char& isA = known[static_cast<size_t>(index)];
    if (isA == 0) {
        T* cast = dynamic_cast<T*>(c);
        if (!HasItsRegisteredType(*c)) return cast;
        isA = cast ? 1 : -1;
    }
    if (isA < 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface beside Component: the cast finds it
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = AsComponentOf<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = AsComponentOf<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_)
        for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
