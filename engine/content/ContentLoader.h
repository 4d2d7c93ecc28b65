#pragma once
// Builds objects from content JSON. One object:
//
//   { "name": "Stage1", "tag": "ST", "layer": "Breakable", "active": true,
//     "transform": { "position": [0, 0, 20], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "BoxCollider", "enabled": true, "isTrigger": true, "size": [6, 3, 1] } ],
//     "children": [ ... ] }
//
// or an instance of a template with overrides:
//
//   { "instance": "Enemies/Zombie", "name": "Z1", "transform": { ... },
//     "set": { "Zombie": { "speed": 3 } }, "children": [ ... ] }
//
// References: {"ref": "Root/Child"} (or the path as a string) names an object of the same file
// from one of its roots; a component reference takes the first component of the field's type,
// or {"ref": ..., "component": "Type"}; {"template": "Path"} names a template; asset fields take
// {"asset": "Config/GameConfig"} or the path as a string.
//
// Objects are made first, fields are set second, so references may point forward. Any error
// refuses the whole file: nothing of it is left in the scene.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/reflect/Reflect.h"

namespace engine {

class Assets;
class GameObject;
class Scene;

// The most objects one file may build, the copies of its templates included.
constexpr std::size_t kMaxObjectsPerFile = 200000;

class ContentLoader {
public:
    explicit ContentLoader(Assets& assets) : assets_(assets) {}

    // Builds the objects of a JSON array (or one object) as roots of into, a scene that is not
    // live yet. Returns the roots, or an empty list with errors appended.
    std::vector<GameObject*> Build(const Json& objects, const std::string& fileLabel, Scene& into,
                                   std::vector<ContentError>& errors);

private:
    Assets& assets_;
};

}  // namespace engine
