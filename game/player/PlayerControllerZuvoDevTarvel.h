#pragma once
// A developer controller for test scenes: reads the two axes every frame, and on request walks
// toward the point under the pointer and turns to face it.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class Camera;
class Rigidbody;
}  // namespace engine

namespace game {

class PlayerControllerZuvoDevTarvel : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Animator> animator;
    float turnSpeed = 5;
    float speed = 5;
    float lerpValue = 1;
    int layer = -1;  // layer mask of the ground the pointer is read against
    float moveSpeed = 10;
    float xInput = 0;
    float zInput = 0;

    void Created() override;
    void Frame() override;
    void Movement();

private:
    void Move();
};

}  // namespace game
