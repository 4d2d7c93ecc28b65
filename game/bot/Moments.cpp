#include "game/bot/Moments.h"

#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/HandPositionChanger.h"
#include "game/stackbattle/ObjectManager.h"

namespace game::bot {

namespace {

bool AnyOn(const EffectRing& ring) {
    for (const engine::Ref<engine::GameObject>& effect : ring.objects)
        if (effect && effect->ActiveInHierarchy()) return true;
    return false;
}

}  // namespace

void Moments::Note_(const std::string& name, long frame) {
    first_.try_emplace(name, frame);
}

void Moments::Look(engine::World& world) {
    const long frame = world.time().FrameCount();
    if (const auto* level = world.FindFirst<LevelManagerSimple>(true)) {
        const engine::CameraBrain* brain = level->myBrain.Get();
        const engine::VirtualCamera* active = brain ? brain->ActiveVirtualCamera() : nullptr;
        const std::pair<const char*, const engine::VirtualCamera*> cameras[] = {
            {"gameCamera", level->gameCam.Get()},
            {"successCamera", level->onSuccessCam.Get()},
            {"failureCamera", level->onFailCam.Get()},
            {"x2Camera", level->x1x2Cam.Get()}};
        for (const auto& [name, camera] : cameras)
            if (active && active == camera) Note_(name, frame);
    }
    if (const auto* manager = world.FindFirst<GameManager>()) {
        if (AnyOn(manager->_finishConfettiFX)) Note_("confetti", frame);
        if (AnyOn(manager->_collectGoldFX)) Note_("pickupBurst", frame);
    }
    if (const ObjectManager* registry = ObjectManager::Instance())
        if (const engine::GameObject* punch = registry->PunchParticle(); punch && punch->ActiveInHierarchy())
            Note_("punch", frame);
    if (const auto* hands = world.FindFirst<HandPositionChanger>(); hands && hands->isClosed) Note_("handSign", frame);
}

void Moments::Write(nlohmann::json& run) const {
    nlohmann::json& out = run["moments"] = nlohmann::json::object();
    for (const auto& [name, frame] : first_) out[name] = frame;
}

}  // namespace game::bot
