/*
 * Prepares a worker's references and reacts to two outside events, a tap and a trigger entry.
 * Created secures the persistent context and Started gathers the rest, including a blood effect
 * that is built in advance and kept switched off. Tap plays the animation, while TriggerEnter
 * writes a log entry and changes nothing.
 */
#include "game/player/LineWorker.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Layers.h"
#include "engine/services/Services.h"
#include "game/level/GameManager.h"
#include "game/shell/ZuvoPrefab.h"

namespace game {

ZUVO_COMPONENT(LineWorker, engine::Component) {
    t.Field("_gameManager", &LineWorker::_gameManager);
    t.Field("_bloodPartickle", &LineWorker::_bloodPartickle);
    t.Field("_animator", &LineWorker::_animator);
    t.Method("Tap", &LineWorker::Tap);
}

// One context per run: a second copy would keep a second saved record.
void LineWorker::Created() {
    _zuvoPrefab = ZuvoPrefab::FindOrCreate(world());
}

void LineWorker::Started() {
    // Overwrites whatever content put in the registered field, as the animator lookup below does
    // too.
    _gameManager = world().FindFirst<GameManager>();
    if (engine::Camera* camera = engine::Camera::Main(world())) _mainCameraTransform = &camera->transform();
    _myTransform = &transform();
    // If the template yields no object, _bloodPartickle keeps the value it had from content.
    if (engine::GameObject* blood = world().assets().InstantiateTemplate(kBloodTemplate)) {
        // Hidden straight away, so the effect does not show before it is wanted.
        blood->SetActive(false);
        _bloodPartickle = blood;
    }
    _animator = GetComponent<engine::Animator>();
}

void LineWorker::Tap() {
    if (engine::Animator* anim = _animator.Get()) anim->SetTrigger("On");
}

void LineWorker::TriggerEnter(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    // Tag and layer must both match; an object with just one of them is ignored.
    if (o.CompareTag("Breakable") && o.Layer() == engine::Layers::NameToLayer("Breakable"))
        world().services().log().Log("Kırdııııı");
}

}  // namespace game
