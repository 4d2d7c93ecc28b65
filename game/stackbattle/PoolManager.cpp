#include "game/stackbattle/PoolManager.h"

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManagerHelper.h"
#include "game/stackbattle/BulletMovement.h"
#include "game/stackbattle/HexInfo.h"

namespace game {

ZUVO_COMPONENT(PoolManager, engine::Component) {
    t.Field("bulletContainer", &PoolManager::bulletContainer);
    t.Field("bulletCountInPool", &PoolManager::bulletCountInPool);
    t.Field("bulletPrefab", &PoolManager::bulletPrefab);
    t.Field("isShoot", &PoolManager::isShoot);
    t.Field("shootWaitTime", &PoolManager::shootWaitTime);
    t.Method("RequestBullet", &PoolManager::RequestBullet);
    t.Method("ChangeMaterial", &PoolManager::ChangeMaterial);
    t.Method("GameStarted", &PoolManager::GameStarted);
}

engine::GameObject& PoolManager::Container_() {
    return bulletContainer ? *bulletContainer : gameObject();
}

void PoolManager::Started() {
    instantiatePos = engine::Vec3(0, 0.1f, 0.85f);
    gameManager = GameManagerHelper::Instance();
    anim = Container_().GetComponent<engine::Animator>();
    if (GameManagerHelper* helper = gameManager.Get())
        helper->GameStart.Add(*this, [this] { GameStarted(); });
    GenerateBullets(bulletCountInPool);
    if (bulletPrefab) defaultScale = bulletPrefab->transform().LocalScale();
}

void PoolManager::GenerateBullets(int numOfBullets) {
    engine::GameObject* prefab = bulletPrefab.Get();
    if (!prefab) return;
    for (int i = 0; i < numOfBullets; ++i) {
        engine::GameObject& bullet = world().Instantiate(*prefab, &Container_());
        bullet.SetActive(false);
        bulletList.emplace_back(&bullet);
    }
}

void PoolManager::Frame() {
    // Most frames the gun is waiting for its next shot.
    if (!isShoot) return;
    GameManagerHelper* helper = gameManager.Get();
    if (!helper) return;
    const GameStatus status = helper->Status();
    if (status != GameStatus::Play && status != GameStatus::Shoot) return;
    isShoot = false;
    StartRoutine(WaitForShoot());
}

engine::Routine PoolManager::WaitForShoot() {
    co_await engine::Wait(world().random().Range(shootWaitTime, shootWaitTime + kPaceSpread));
    RequestBullet();
    isShoot = true;
}

void PoolManager::RequestBullet() {
    for (const auto& ref : bulletList) {
        engine::GameObject* bullet = ref.Get();
        if (!bullet || bullet->ActiveInHierarchy()) continue;
        engine::Transform& t = bullet->transform();
        // Fired from the muzzle and flying free of the soldier; a bullet that flew before has no
        // parent left, so only a fresh one is taken out of the gun.
        const engine::Vec3 muzzle = Container_().transform().TransformPoint(instantiatePos);
        t.SetParent(nullptr, true);
        t.SetLocalPosition(muzzle);
        t.SetLocalScale(defaultScale);
        bullet->SetActive(true);
        ++bulletsFired;
        // The bullet keeps its own timer, which a deactivation stops: a bullet put away early and
        // fired again is never switched off by the timer of its earlier shot.
        if (BulletMovement* movement = bullet->GetComponent<BulletMovement>())
            movement->StartLife(kBulletLife);
        return;
    }
}

void PoolManager::MakeDeActive(engine::GameObject* newObject) {
    if (newObject) newObject->SetActive(false);
}

void PoolManager::ChangeMaterial() {
    engine::GameObject& container = Container_();
    if (auto* renderer = container.GetComponent<engine::MeshRenderer>())
        parentMat = renderer->sharedMaterial();
    for (const auto& ref : bulletList)
        if (engine::GameObject* bullet = ref.Get())
            if (auto* renderer = bullet->GetComponent<engine::MeshRenderer>())
                renderer->SetSharedMaterial(parentMat);
    const HexInfo* hex = container.GetComponent<HexInfo>();
    const int number = hex ? hex->HexNumber() : 1;
    // A hex lowered back to 1 keeps the pace it had.
    if (number == 2)
        shootWaitTime = 0.25f;
    else if (number >= 3)
        shootWaitTime = 0.15f;
}

void PoolManager::WriteRunStats(nlohmann::json& run) const {
    run["bulletsFired"] = run.value("bulletsFired", 0) + bulletsFired;
}

}  // namespace game
