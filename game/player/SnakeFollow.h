#pragma once
// A chain of money rolls made at run time from the "DollarRoll" asset under a holder object;
// each part eases toward the one in front of it (the first toward this object).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

namespace game {

class SnakeFollow : public engine::Component {
public:
    static constexpr const char* kPartAsset = "DollarRoll";
    static constexpr float kPartSpin = 180;  // degrees per second about x
    static constexpr float kMoveSmoothing = 6;

    std::vector<engine::Transform*> bodyParts;
    int beginSize = 1;  // the chain starts with beginSize - 1 parts
    engine::Ref<engine::GameObject> dollarHolder;
    engine::Transform* curBodyPart = nullptr;
    engine::Transform* PrevBodyPart = nullptr;
    float dis = 0;
    bool canMove = false;

    void AddBodyPart();
    void Move();
    // Lets go of the second part; it stays where it is.
    void DetachBodyPart();

    void Started() override;
    void Frame() override;
};

}  // namespace game
