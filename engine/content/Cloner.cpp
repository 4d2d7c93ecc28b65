#include "engine/content/Cloner.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// References into the tree go to the copies; references out of it stay where they were. The
// pairs are gathered while the tree is copied and sorted once before any field asks: a copy
// of a level makes a few thousand, and a node per pair in a hash map cost more than the copy.
class CloneMap final : public CopyContext {
public:
    std::vector<std::pair<const GameObject*, GameObject*>> objects;
    std::vector<std::pair<const Component*, Component*>> components;

    void Sort() {
        auto byOriginal = [](const auto& a, const auto& b) { return std::less<>{}(a.first, b.first); };
        std::sort(objects.begin(), objects.end(), byOriginal);
        std::sort(components.begin(), components.end(), byOriginal);
    }

    GameObject* MapObject(GameObject* original) override {
        GameObject* copy = Find(objects, static_cast<const GameObject*>(original));
        return copy ? copy : original;
    }
    Component* MapComponent(Component* original) override {
        if (Component* copy = Find(components, static_cast<const Component*>(original))) return copy;
        GameObject* owner = Find(objects, static_cast<const GameObject*>(&original->gameObject()));
        if (!owner) return original;
        // A component left out of the copy: the copy's first one of the same type stands in.
        for (const auto& c : owner->Components())
            if (c->Type() && c->Type() == original->Type()) return c.get();
        return nullptr;
    }

private:
    template <class From, class To>
    static To* Find(const std::vector<std::pair<const From*, To*>>& pairs, const From* from) {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), from,
                                   [](const auto& pair, const From* key) { return std::less<>{}(pair.first, key); });
        return it != pairs.end() && it->first == from ? it->second : nullptr;
    }
};

GameObject& CopyStructure(const GameObject& from, Scene& into, GameObject* parent, CloneMap& map) {
    GameObject& to = into.CreateObject(from.Name(), parent);
    to.SetTag(from.Tag());
    to.SetLayer(from.Layer());
    to.SetActive(from.ActiveSelf());
    to.transform().SetLocalPosition(from.transform().LocalPosition());
    to.transform().SetLocalRotation(from.transform().LocalRotation());
    to.transform().SetLocalScale(from.transform().LocalScale());
    map.objects.emplace_back(&from, &to);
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
        map.components.emplace_back(c.get(), &added);
    }
    for (const auto& child : from.Children()) CopyStructure(*child, into, &to, map);
    return to;
}

}  // namespace

GameObject& CloneTree(const GameObject& original, Scene& into) {
    CloneMap map;
    GameObject& root = CopyStructure(original, into, nullptr, map);
    // Fields are copied in the order the components were made.
    const std::vector<std::pair<const Component*, Component*>> components = map.components;
    map.Sort();
    for (auto& [from, to] : components) {
        const TypeInfo* type = from->Type();
        CopyFields(*type, type->fromComponent(const_cast<Component*>(from)), type->fromComponent(to), map);
    }
    return root;
}

}  // namespace engine
