#pragma once
// A soldier's gun: a small pool of bullets fired straight ahead at a random pace while the game
// is in play or the player is shooting the tower; higher hex numbers fire faster. Bullets are
// reused, never destroyed.

#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/level/RunStats.h"

namespace engine {
class Animator;
}

namespace game {

class GameManagerHelper;

class PoolManager : public engine::Component, public RunStatsSource {
public:
    static constexpr float kPaceSpread = 0.3f;
    static constexpr float kBulletLife = 3;

    engine::Ref<engine::GameObject> bulletContainer;
    int bulletCountInPool = 7;
    engine::Ref<engine::GameObject> bulletPrefab;
    bool isShoot = true;
    float shootWaitTime = 0.3f;
    engine::Vec3 instantiatePos{0, 0.1f, 0.85f};
    engine::Ref<GameManagerHelper> gameManager;
    std::vector<engine::Ref<engine::GameObject>> bulletList;
    engine::Ref<engine::Animator> anim;
    engine::Vec3 defaultScale{1, 1, 1};
    std::shared_ptr<engine::Material> parentMat;
    int bulletsFired = 0;

    void Started() override;
    void Frame() override;

    void GenerateBullets(int numOfBullets);
    engine::Routine WaitForShoot();
    void RequestBullet();
    void MakeDeActive(engine::GameObject* newObject);
    // The bullets take the tile's look and the pace follows its number.
    void ChangeMaterial();
    void GameStarted() {}

    void WriteRunStats(nlohmann::json& run) const override;

private:
    engine::GameObject& Container_();
};

}  // namespace game
