#pragma once
// Something a collectible pickup acts on when it runs into it.

namespace game {

class ICollectible {
public:
    virtual ~ICollectible() = default;
    virtual void CollectibleCrash() = 0;
};

}  // namespace game
