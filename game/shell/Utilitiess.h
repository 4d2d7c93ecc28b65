#pragma once
// Small app-wide helpers.

#include "engine/math/Types.h"

namespace game {

class Utilitiess {
public:
    // The platform's connectivity; this build always has a connection.
    static bool InternetStatus();
    // Distance on the ground plane (x and z), height ignored.
    static float Distance(const engine::Vec3& from, const engine::Vec3& to);
};

}  // namespace game
