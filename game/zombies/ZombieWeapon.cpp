#include "game/zombies/ZombieWeapon.h"

#include <cmath>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/effects/MoveSinCos.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieDamageController.h"
#include "game/zombies/ZombieRoster.h"

namespace game {

ZUVO_ENUM(ZombieWeaponKind, "Blower", "Painter", "Vacuum");

ZUVO_COMPONENT(ZombieWeapon, engine::Component) {
    t.Field("kind", &ZombieWeapon::kind);
    t.Field("reach", &ZombieWeapon::reach);
    t.Field("interval", &ZombieWeapon::interval);
    t.Field("duration", &ZombieWeapon::duration);
    t.Field("carryOffset", &ZombieWeapon::carryOffset);
    t.Field("blast", &ZombieWeapon::blast);
    t.Field("pad", &ZombieWeapon::pad);
}

void ZombieWeapon::Started() {
    for (MoveSinCos* motion : gameObject().GetComponentsInChildren<MoveSinCos>(true))
        bobbers_.push_back({motion, motion->transform().LocalPosition()});
}

void ZombieWeapon::TriggerEnter(engine::Collider& other) {
    if (taken || !other.gameObject().CompareTag("Player")) return;
    auto* runner = other.gameObject().GetComponentInParent<ZuvoPlayerController>();
    if (!runner) return;
    taken = true;
    carrier_ = runner;
    // Carried in the runner's hands: it rides along with the character from now on.
    if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
    if (engine::GameObject* ring = pad.Get()) ring->SetActive(false);
    // A bobbing part holds its spot in the world, so it would stay behind where the weapon lay:
    // it settles back on the weapon and rides along.
    for (Bobber& bobber : bobbers_)
        if (MoveSinCos* motion = bobber.motion.Get()) {
            motion->SetEnabled(false);
            motion->transform().SetLocalPosition(bobber.rest);
        }
    transform().SetParent(&runner->transform(), false);
    transform().SetLocalPosition(carryOffset);
    transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    sinceShot_ = interval;
}

void ZombieWeapon::Frame() {
    if (!taken) return;
    carriedFor += time().DeltaTime();
    if (!Carried()) {
        gameObject().SetActive(false);
        return;
    }
    sinceShot_ += time().DeltaTime();
    if (sinceShot_ < interval) return;
    sinceShot_ = 0;
    Fire_();
}

bool ZombieWeapon::InReach(const engine::Vec3& point) const {
    const ZuvoPlayerController* runner = carrier_.Get();
    if (!runner) return false;
    const engine::Vec3 from = runner->transform().Position();
    const engine::Vec3 d = point - from;
    const float distance = std::hypot(d.x, d.z);
    if (distance > reach) return false;
    // In front, or close enough beside to be caught by the blast.
    const engine::Vec3 forward = runner->transform().Forward();
    return d.x * forward.x + d.z * forward.z > -1.0f;
}

void ZombieWeapon::Fire_() {
    auto inReach = [this](const ZombieController& zombie) { return InReach(zombie.transform().Position()); };
    // A kill may set off stage events; every later target is checked again before it is hit.
    bool shown = false;
    for (ZombieController* zombie : ZombieRoster::Of(world()).Living(world(), inReach)) {
        if (zombie->IsDead() || !inReach(*zombie)) continue;
        if (!shown) ShowBlast_(zombie->transform().Position());
        shown = true;
        FireAt_(*zombie);
    }
}

void ZombieWeapon::ShowBlast_(const engine::Vec3& target) {
    engine::ParticleEffect* stream = blast.Get();
    if (!stream) return;
    // Aimed at the zombie's chest, which is where the burst comes from.
    constexpr float kChest = 1.2f;
    engine::Transform& t = stream->transform();
    const engine::Vec3 aim = target + engine::Vec3(0, kChest, 0) - t.Position();
    if (glm::length(aim) > 1e-3f) t.SetForward(aim);
    stream->Play();
}

void ZombieWeapon::FireAt_(ZombieController& zombie) {
    switch (kind) {
        case ZombieWeaponKind::Blower: {
            zombie.Blow(true);
            // The blast tears the arms off as it bursts the body, and off a fallen boss too.
            if (zombie.IsDead())
                if (ZombieDamageController* damage = zombie._damageController.Get()) {
                    damage->BreakLeftArm();
                    damage->BreakRightArm();
                }
            break;
        }
        case ZombieWeaponKind::Painter: zombie.DieWithPainter(); break;
        case ZombieWeaponKind::Vacuum:
            zombie.DieWithVacuum();
            break;
    }
}

}  // namespace game
