#pragma once
// Path queries against what a world holds: its obstacles and its first surface that are on.

#include "engine/math/Types.h"
#include "engine/nav/NavPath.h"

namespace engine {

class GameObject;
class World;

class Navigation {
public:
    // Cell size used where no NavSurface says otherwise.
    static float DefaultCellSize();
    static void SetDefaultCellSize(float size);

    // A path for an agent of the given radius; obstacles on ignore (the agent's own object) do
    // not count. Returns the status written into path.
    static NavPathStatus CalculatePath(World& world, const Vec3& from, const Vec3& to, float radius,
                                       NavPath& path, const GameObject* ignore = nullptr);
};

}  // namespace engine
