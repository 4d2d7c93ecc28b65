/*
 * Builds and tears down a tree node, and passes changes of its active flag and its components on
 * to the world.
 */
#include "engine/scene/GameObject.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it points up to.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.OnActiveChanged(*this);
}

// Reads the parent's cached result, so a parent must be refreshed before its children; it does not
// descend itself.
void GameObject::RefreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

bool HasItsRegisteredType(const Component& c) {
    return c.Type() && std::type_index(typeid(c)) == c.Type()->cppType;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    // A type set earlier is kept; otherwise the dynamic type is looked up, and an unregistered one
    // gets index -1.
    if (!c.type_) c.type_ = TypeRegistry::Get().Find(std::type_index(typeid(c)));
    c.typeIndex_ = c.type_ ? c.type_->index : -1;
    components_.push_back(std::move(component));
    // The world is told last, when owner, type and list entry are in place.
    world_.OnComponentAdded(c);
    return c;
}

}  // namespace engine
