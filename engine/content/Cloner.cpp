#include "engine/content/Cloner.h"

#include <cstdio>
#include <unordered_map>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::vector<GameObject*> outside;  // referenced objects that are not part of the tree
    std::vector<std::shared_ptr<void>> assets;
};

class CloneWriter final : public WriteContext {
public:
    explicit CloneWriter(CloneMap& map) : map_(map) {}
    Json WriteObject(const GameObject* target) override {
        if (!target) return nullptr;
        auto it = map_.objects.find(target);
        if (it != map_.objects.end()) return Json{{"clone#", reinterpret_cast<std::uintptr_t>(it->second)}};
        map_.outside.push_back(const_cast<GameObject*>(target));
        return Json{{"outside#", map_.outside.size() - 1}};
    }
    Json WriteAsset(std::shared_ptr<void> asset, std::type_index) override {
        map_.assets.push_back(std::move(asset));
        return Json{{"asset#", map_.assets.size() - 1}};
    }

private:
    CloneMap& map_;
};

class CloneReader final : public ReadContext {
public:
    explicit CloneReader(CloneMap& map) : map_(map) {}
    GameObject* ResolveObject(const Json& v) override {
        if (v.contains("clone#")) return reinterpret_cast<GameObject*>(v["clone#"].get<std::uintptr_t>());
        return map_.outside.at(v["outside#"].get<size_t>());
    }
    std::shared_ptr<void> ResolveAsset(const TypeInfo*, std::type_index, const Json& v) override {
        return map_.assets.at(v["asset#"].get<size_t>());
    }

private:
    CloneMap& map_;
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
        components.emplace_back(c.get(), &to.AddComponent(std::move(copy)));
    }
    for (const auto& child : from.Children()) CopyStructure(*child, into, &to, map, components);
    return to;
}

}  // namespace

GameObject& CloneTree(const GameObject& original, Scene& into) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> components;
    GameObject& root = CopyStructure(original, into, nullptr, map, components);
    CloneWriter writer(map);
    CloneReader reader(map);
    for (auto& [from, to] : components) {
        const TypeInfo* type = from->Type();
        Component* src = const_cast<Component*>(from);
        const Json fields = WriteFields(*type, type->fromComponent(src), writer);
        ReadFields(*type, type->fromComponent(to), fields, reader, true);
    }
    return root;
}

}  // namespace engine
