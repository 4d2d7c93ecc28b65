#pragma once
// A set of root objects loaded together. Only objects of a live scene receive hooks; the
// world keeps non-live scenes for templates and for building objects before they go live.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class World;

class Scene {
public:
    Scene(World& world, std::string name, bool live) : world_(world), name_(std::move(name)), live_(live) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    bool IsLive() const { return live_; }
    World& world() const { return world_; }

    // A new active object, as a root or under parent (which must belong to this scene).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // Drops the roots from index count on (only for scenes that are not live: no hooks run).
    void DiscardRootsFrom(size_t count) {
        if (!live_ && count < roots_.size()) roots_.resize(count);
    }
    // Drops these roots only (a scene that is not live), keeping any made in between: a refused
    // file must not take the templates it loaded on the way with it.
    void DiscardRoots(const std::vector<GameObject*>& which);

    // By slash path from a root ("Level/Stage1/Door"), or by plain name anywhere in the tree.
    GameObject* Find(std::string_view pathOrName) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_)
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;

    World& world_;
    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
