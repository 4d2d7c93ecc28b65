// Values that read as the right kind yet cannot work: such content is refused when it is built,
// so the checker and the game agree, instead of a level that starts and never ends.

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/spline/SplinePath.h"

namespace engine {

namespace {

// Far enough for any course; past it float positions lose the centimetres steering needs.
constexpr float kMaxPathCoordinate = 1.0e6f;

void CheckPath(const Component& component, std::vector<std::string>& problems) {
    const auto& path = static_cast<const SplinePath&>(component);
    if (path.points.size() < 2) {
        problems.push_back("a path needs two points or more, it has " + std::to_string(path.points.size()));
        return;
    }
    for (const Vec3& p : path.points) {
        for (int axis = 0; axis < 3; ++axis) {
            if (!std::isfinite(p[axis]) || std::fabs(p[axis]) > kMaxPathCoordinate) {
                problems.push_back("its points must lie within 1000000 m of its object");
                return;
            }
        }
    }
    bool apart = false;
    for (const Vec3& p : path.points) apart = apart || glm::length(p - path.points.front()) > 1e-4f;
    if (!apart) problems.push_back("its points all lie in one place, so it has no length");
}

const bool kRegistered = [] {
    Assets::RegisterComponentCheck("SplinePath", CheckPath);
    return true;
}();

}  // namespace

}  // namespace engine
