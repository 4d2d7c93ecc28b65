#pragma once
// App-level helpers that need no scene object.

#include <string>

namespace engine {
class World;
}

namespace game {

class ZuvoGamesUtility {
public:
    static constexpr const char* kUserIdKey = "ZUVO_USER_ID";

    // The persistent anonymous user id: 32 lowercase hexadecimal characters, made once (a random
    // version-4 UUID without dashes) and stored.
    static std::string GetUserId(engine::World& world);
};

}  // namespace game
