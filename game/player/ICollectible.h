#pragma once
// Whatever runs into a Collectible and wants to know about it.

namespace game {

class ICollectible {
public:
    virtual ~ICollectible() = default;
    virtual void CollectibleCrash() = 0;
};

}  // namespace game
