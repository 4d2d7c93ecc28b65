#pragma once
// Copies a tree of objects with their registered components. Field values are copied through
// the reflection registry; references to objects inside the tree point to the copies,
// references outside it keep pointing where they did.

namespace engine {

class GameObject;
class Scene;

// The copy becomes a new root of into (not live until adopted).
GameObject& CloneTree(const GameObject& original, Scene& into);

}  // namespace engine
