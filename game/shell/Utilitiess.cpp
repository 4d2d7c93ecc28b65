/*
 * Gives a fixed connectivity answer and a ground-plane distance: (0, 9, 0) to (3, 0, 4) is 5.
 */
#include "game/shell/Utilitiess.h"

#include <cmath>

namespace game {

bool Utilitiess::InternetStatus() {
    return true;
}

float Utilitiess::Distance(const engine::Vec3& from, const engine::Vec3& to) {
    return std::hypot(to.x - from.x, to.z - from.z);
}

}  // namespace game
