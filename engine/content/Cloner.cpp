#include "engine/content/Cloner.h"

#include <cstdio>
#include <unordered_map>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// References into the tree go to the copies; references out of it stay where they were.
class CloneMap final : public CopyContext {
public:
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    GameObject* MapObject(GameObject* original) override {
        auto it = objects.find(original);
        return it != objects.end() ? it->second : original;
    }
    Component* MapComponent(Component* original) override {
        auto it = components.find(original);
        if (it != components.end()) return it->second;
        auto owner = objects.find(&original->gameObject());
        if (owner == objects.end()) return original;
        // A component left out of the copy: the copy's first one of the same type stands in.
        for (const auto& c : owner->second->Components())
            if (c->Type() && c->Type() == original->Type()) return c.get();
        return nullptr;
    }
};

GameObject& CopyStructure(const GameObject& from, Scene& into, GameObject* parent, CloneMap& map,
                          std::vector<std::pair<const Component*, Component*>>& components) {
    GameObject& to = into.CreateObject(from.Name(), parent);
    to.SetTag(from.Tag());
    to.SetLayer(from.Layer());
    to.SetActive(from.ActiveSelf());
    to.transform().SetLocalPosition(from.transform().LocalPosition());
    to.transform().SetLocalRotation(from.transform().LocalRotation());
    to.transform().SetLocalScale(from.transform().LocalScale());
    map.objects[&from] = &to;
    for (const auto& c : from.Components()) {
        const TypeInfo* type = c->Type();
        if (!type || !type->createComponent) {
            std::fprintf(stderr, "copy of \"%s\": a component of an unregistered type is left out\n",
                         from.Path().c_str());
            continue;
        }
        auto copy = type->createComponent();
        ComponentAccess::SetType(*copy, type);
        copy->SetEnabled(c->enabled());
        Component& added = to.AddComponent(std::move(copy));
        components.emplace_back(c.get(), &added);
        map.components.emplace(c.get(), &added);
    }
    for (const auto& child : from.Children()) CopyStructure(*child, into, &to, map, components);
    return to;
}

}  // namespace

GameObject& CloneTree(const GameObject& original, Scene& into) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> components;
    GameObject& root = CopyStructure(original, into, nullptr, map, components);
    for (auto& [from, to] : components) {
        const TypeInfo* type = from->Type();
        CopyFields(*type, type->fromComponent(const_cast<Component*>(from)), type->fromComponent(to), map);
    }
    return root;
}

}  // namespace engine
