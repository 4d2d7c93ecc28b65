/*
 * Wears a tower down by bullet hits and then sinks it in a chain of timed drops. Hits count only
 * in the Shoot status; the one that uses up finishPower starts the first drop, and each drop
 * starts the next until counter passes the number of cubes. The final drop sets the Finish status
 * and has the manager run the end of the stage. counter and cubeIndex carry the progress between
 * drops, so only one chain may run at a time.
 */
#include "game/stackbattle/FinishCubeInfo.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "game/audio/VibrationController.h"
#include "game/camera/CameraMovement.h"
#include "game/level/GameManager.h"
#include "game/level/GameManagerHelper.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/stackbattle/HitFlash.h"
#include "game/stackbattle/ObjectManager.h"

namespace game {

ZUVO_COMPONENT(FinishCubeInfo, engine::Component) {
    t.Field("finishPower", &FinishCubeInfo::finishPower);
    t.Field("counter", &FinishCubeInfo::counter);
    t.Field("cubeIndex", &FinishCubeInfo::cubeIndex);
    t.Method("DownFinishCube", &FinishCubeInfo::DownFinishCube);
}

void FinishCubeInfo::Started() {
    gameManager = GameManagerHelper::Instance();
    gameManagerZuvo = world().FindFirst<GameManager>();
    if (ObjectManager* registry = ObjectManager::Instance()) cameraMovement = registry->CameraMovement();
}

void FinishCubeInfo::TriggerEnter(engine::Collider& other) {
    BulletHit(other.gameObject());
}

void FinishCubeInfo::BulletHit(engine::GameObject& bullet) {
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || helper->Status() != GameStatus::Shoot) return;
    // Only bullets wear the tower down; a soldier of a long row standing in it is left alone.
    if (!bullet.CompareTag("Bullet")) return;
    // The hits that bring it down are seen to land; once it falls they only go in.
    if (finishPower < kFalling / 2)
        if (HitFlash* flash = GetComponent<HitFlash>()) flash->Play();
    finishPower -= 1;
    bullet.SetActive(false);
    if (finishPower > 0) return;
    // Refilled far beyond reach, so bullets striking during the fall do not start a second chain.
    // They count down from 99999, well above the 49999 under which hits flash.
    finishPower = kFalling;
    DownFinishCube();
}

void FinishCubeInfo::DownFinishCube() {
    StartRoutine(DropIE());
}

engine::Routine FinishCubeInfo::DropIE() {
    const float began = time().GameTime();
    const int cubes = transform().ChildCount();
    // With both counters starting at 0 the chain runs one drop longer than there are cubes; on
    // that extra drop the index is held at the last cube, already hidden.
    if (cubeIndex >= cubes) cubeIndex = cubes - 1;
    if (cubeIndex >= 0) transform().GetChild(cubeIndex)->gameObject().SetActive(false);
    ++cubeIndex;

    engine::Transform& tower = transform();
    // Each drop aims 1.975 below where the tower stands now. It takes 0.2 s of the 0.5 s interval,
    // so it is done before the next drop reads its start.
    world()
        .tweens()
        .To([&tower] { return tower.Position().y; },
            [&tower](float y) {
                engine::Vec3 p = tower.Position();
                p.y = y;
                tower.SetPosition(p);
            },
            tower.Position().y - kDropDepth, kDropTime)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::PhysicsStep)
        .SetTarget(gameObject());

    co_await engine::Wait(kShakeAt);
    // With three cubes, the drops at counter 0, 1 and 2 shake and the fourth, at 3, does not.
    if (counter <= static_cast<float>(cubes - 1)) {
        engine::GameObject* rig = cameraMovement.Get();
        if (CameraMovement* camera = rig ? rig->GetComponent<CameraMovement>() : nullptr)
            StartRoutine(camera->Shake(kShake));
        GameManager* manager = gameManagerZuvo.Get();
        ZuvoPrefab* context = manager && manager->_zuvoPrefab ? manager->_zuvoPrefab.Get() : ZuvoPrefab::Find(world());
        if (context)
            if (context->vibrationController)
                context->vibrationController->Vibrate(engine::HapticPreset::LightImpact);
    }
    // Measured from the drop's start, so the frames' rounding does not add up over the drops.
    co_await engine::Wait(kDropInterval - (time().GameTime() - began));
    counter += 1;
    // For three cubes, counter 1, 2 and 3 each start another drop; 4 goes on to the finish, about
    // 2 s after the first drop began.
    if (counter <= static_cast<float>(cubes)) {
        DownFinishCube();
        co_return;
    }
    GameManagerHelper* helper = gameManager.Get();
    if (helper) helper->SetStatus(GameStatus::Finish);
    ObjectManager* registry = ObjectManager::Instance();
    if (engine::GameObject* caption = registry ? registry->TapToShootObject() : nullptr)
        if (auto* text = caption->GetComponent<engine::Text>()) text->SetText("");
    if (GameManager* manager = gameManagerZuvo.Get()) {
        manager->NoteEndCause("finished");
        manager->StartRoutine(manager->StageEndNewAfterTimeIE());
    }
}

void FinishCubeInfo::WriteRunStats(nlohmann::json& run) const {
    // Cubes are switched off, not removed, so the child count still gives the tower's full height
    // as the upper limit.
    run["towerCubesSunk"] = std::min(cubeIndex, transform().ChildCount());
}

}  // namespace game
