/*
 * Builds the object tree of a scene and answers lookups by walking it from the roots, with no
 * index behind them. Name lookups also see inactive objects, while tag lookups skip an inactive
 * object and everything below it. The pointers handed out are not owning: the tree keeps the
 * objects, and a pointer dangles once its object is discarded.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/loop/World.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(world_, *this, std::move(name));
    // Taken before the pointer moves into the tree; it stays valid because the vectors hold
    // pointers, so their growth does not move the object.
    GameObject& ref = *obj;
    if (parent) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

namespace {
GameObject* FindByName(const GameObject& obj, std::string_view name) {
    for (const auto& child : obj.Children()) {
        if (child->Name() == name) return child.get();
        if (GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

// With firstOnly, out must come in empty, since a non-empty out is what stops the walk.
void CollectTagged(GameObject& obj, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    if (!obj.ActiveInHierarchy()) return;
    if (obj.CompareTag(tag)) {
        out.push_back(&obj);
        if (firstOnly) return;
    }
    for (const auto& child : obj.Children()) {
        CollectTagged(*child, tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

GameObject* Scene::Find(std::string_view pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    const size_t slash = pathOrName.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = pathOrName.substr(0, slash);
        // Roots may share a name, so each match is tried until one resolves the rest.
        // "Level/Stage1/Door" looks for "Stage1/Door" under "Level", and "Level/" yields the root
        // itself.
        for (const auto& root : roots_)
            if (root->Name() == rootName)
                if (Transform* t = root->transform().Find(pathOrName.substr(slash + 1))) return &t->gameObject();
        return nullptr;
    }
    // Roots are checked before any descendants, so a root wins over a deeper namesake under an
    // earlier root.
    for (const auto& root : roots_)
        if (root->Name() == pathOrName) return root.get();
    for (const auto& root : roots_)
        if (GameObject* found = FindByName(*root, pathOrName)) return found;
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& root : roots_) {
        CollectTagged(*root, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& root : roots_) CollectTagged(*root, tag, out, false);
    return out;
}

void Scene::DiscardRoots(const std::vector<GameObject*>& which) {
    if (live_ || which.empty()) return;
    std::erase_if(roots_, [&](const std::unique_ptr<GameObject>& root) {
        return std::find(which.begin(), which.end(), root.get()) != which.end();
    });
}

}  // namespace engine
