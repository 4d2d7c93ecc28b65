/*
 * Gathers the root's children and their bodies once, then flies them forward every frame while run
 * is set. Frame reads the axes, reports the player's first input and starts a short routine that
 * sets the velocities. UFOS and UFOSRB share their indices, and setting stopCharacter skips the
 * movement step.
 */
#include "game/finish/UFOManager.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(UFOManager, engine::Component) {
    t.Field("_myTransform", &UFOManager::_myTransform);
    t.Field("_gameManager", &UFOManager::_gameManager);
    t.Field("_mainCameraTransform", &UFOManager::_mainCameraTransform);
    t.Field("_bloodPartickle", &UFOManager::_bloodPartickle);
    t.Field("UFOS", &UFOManager::UFOS);
    t.Field("UFOSRB", &UFOManager::UFOSRB);
    t.Field("moveDirection", &UFOManager::moveDirection);
    t.Field("stopCharacter", &UFOManager::stopCharacter);
    t.Field("run", &UFOManager::run);
    t.Method("Start", &UFOManager::Start);
    t.Method("MoveUFOS", &UFOManager::MoveUFOS);
}

void UFOManager::Started() {
    Start();
}

void UFOManager::Start() {
    // Start is also exposed by reflection; the guard keeps a second call from creating another
    // effect and rebuilding the lists.
    if (started_) return;
    started_ = true;
    _gameManager = world().FindFirst<GameManager>();
    if (engine::Camera* camera = engine::Camera::Main(world())) _mainCameraTransform = &camera->gameObject();
    _myTransform = &gameObject();
    std::string missing;  // the effect has no use in the flight; a level may leave it out
    if (const engine::GameObject* blood = world().assets().Template("BloodParticle", &missing)) {
        _bloodPartickle = &world().Instantiate(*blood);
        _bloodPartickle->SetActive(false);
    }
    UFOS.clear();
    UFOSRB.clear();
    engine::Transform& own = transform();
    for (int i = 0; i < own.ChildCount(); ++i) {
        engine::GameObject& child = own.GetChild(i)->gameObject();
        // The still camera sits among the UFOs under the same root and must not be flown as one.
        if (child.Name() == kStillCamName) continue;
        auto bodies = child.GetComponentsInChildren<engine::Rigidbody>(true);
        UFOS.emplace_back(&child);
        // A child without a body still gets a null entry, so index i means the same UFO in both
        // lists.
        UFOSRB.emplace_back(bodies.empty() ? nullptr : bodies.front());
    }
}

void UFOManager::Frame() {
    if (!run) return;
    const engine::Input& in = world().input();
    _h = in.GetAxis("Horizontal");
    _v = in.GetAxis("Vertical");
    engine::Vec3 f{0, 0, 1};
    if (_mainCameraTransform) {
        f = _mainCameraTransform->transform().Forward();
        f.y = 0;
        // A camera looking straight down has almost no level part, and normalising that would
        // divide by about zero; world forward is used instead.
        f = glm::length(f) > 1e-6f ? glm::normalize(f) : engine::Vec3(0, 0, 1);
    }
    _direction = {f.z * _h + f.x * _v, f.y * _v, f.z * _v - f.x * _h};
    _magnitude = _h * _h + _v * _v;
    // The magnitude is squared, so 0.1 means a stick pushed about 0.32 of the way.
    if (_magnitude > 0.1f && _gameManager && !_gameManager->_playerInput) _gameManager->NotePlayerInput();
    MoveUFOS();
}

void UFOManager::MoveUFOS() {
    StartRoutine(MoveUFOSIE());
}

engine::Routine UFOManager::MoveUFOSIE() {
    if (!stopCharacter) {
        // The direction is reset to straight ahead on each step, so the axes read in Frame don't
        // steer.
        moveDirection = {0, 0, 1};
        for (const auto& body : UFOSRB)
            if (body) body->velocity = moveDirection * kSpeed;
        engine::Transform& root = transform();
        // The clamp limits a slow frame: 0.02 s gives 0.6 units, and anything from 1/30 s up gives
        // 1.
        const float t = engine::Clamp01(time().DeltaTime() * kRootFollow);
        root.SetPosition(root.Position() + moveDirection * t);
    }
    co_await engine::NextFrame();
}

}  // namespace game
