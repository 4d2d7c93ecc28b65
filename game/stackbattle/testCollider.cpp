/*
 * Raises a tile at start and lets it sink when the player reaches it. Started decides through isUp
 * whether the tile takes part at all; TriggerEnter clears that flag and starts the height and
 * "_Rate" tweens.
 */
#include "game/stackbattle/testCollider.h"

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/level/GameManager.h"
#include "game/scripting/IsActive.h"

namespace game {

ZUVO_COMPONENT(testCollider, engine::Component) {
    t.Field("ease", &testCollider::ease);
    t.Field("_HextMat", &testCollider::_HextMat);
}

namespace {
// Null when the object has no MeshRenderer; both callers then skip the "_Rate" effect.
std::shared_ptr<engine::Material> OwnMaterial(engine::GameObject& o) {
    auto* renderer = o.GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}
}  // namespace

void testCollider::Started() {
    _gameManager = world().FindFirst<GameManager>();
    engine::Vec3 local = transform().LocalPosition();
    if (local.y < kRaisedFrom) return;
    isUp = true;
    local.y = 0.5f + 0.1f * static_cast<float>(world().random().Range(0, 4));
    transform().SetLocalPosition(local);
    if (auto material = OwnMaterial(gameObject())) material->SetFloat("_Rate", 0);
}

void testCollider::TriggerEnter(engine::Collider& other) {
    // Recorded before the checks below, so flat tiles and colliders without the "Player" tag count
    // too.
    if (GameManager* manager = _gameManager.Get()) manager->_lastHexPosition = transform().Position();
    IsActive* flag = GetComponent<IsActive>();
    if (!flag || !flag->isActive || !other.gameObject().CompareTag("Player") || !isUp) return;
    // Both flags drop before the tweens start, so a second contact cannot restart the sinking.
    isUp = false;
    flag->isActive = false;
    engine::Transform& t = transform();
    auto& tweens = world().tweens();
    tweens
        .To([&t] { return t.Position().y; },
            [&t](float y) {
                engine::Vec3 p = t.Position();
                p.y = y;
                t.SetPosition(p);
            },
            0.0f, kSinkTime)
        .SetEase(engine::Ease::OutElastic)
        .SetTarget(gameObject());
    // The lambda holds its own shared pointer, which keeps the material alive while the tween
    // runs.
    if (auto material = OwnMaterial(gameObject()))
        tweens.FromTo<float>([material](float v) { material->SetFloat("_Rate", v); }, 0.0f, 1.0f, kRateTime)
            .SetEase(engine::Ease::Linear)
            .SetTarget(gameObject());
}

}  // namespace game
