#pragma once
// A weapon lying on the course. The runner picks it up by running through it and carries it for
// a while; meanwhile it fires every `interval` seconds at every living zombie within `reach`
// in front of the runner. A blower blows zombies apart (a boss takes one blow at a time and its
// head swells until it falls, and then it comes apart), a painter paints them down where they
// stand, a vacuum sucks the life out of them and tosses the limp bodies. Every shot that finds a
// zombie shows: the weapon's blast streams out at it.

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEffect;
}  // namespace engine

namespace game {

class MoveSinCos;
class ZombieController;
class ZuvoPlayerController;

enum class ZombieWeaponKind { Blower, Painter, Vacuum };

class ZombieWeapon : public engine::Component {
public:
    ZombieWeaponKind kind = ZombieWeaponKind::Blower;
    float reach = 7;      // metres in front of the runner
    float interval = 0.15f;
    float duration = 6;   // seconds it is carried
    // Where it sits on the runner once taken.
    engine::Vec3 carryOffset{0.35f, 1.1f, 0.45f};
    // The stream a shot sends at its target, and the ring that marks the weapon on the course.
    engine::Ref<engine::ParticleEffect> blast;
    engine::Ref<engine::GameObject> pad;

    bool taken = false;
    float carriedFor = 0;

    bool Carried() const { return taken && carriedFor < duration; }
    // Whether a zombie at this point would be fired at now.
    bool InReach(const engine::Vec3& point) const;

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
    void Frame() override;

private:
    // A part that bobs while the weapon lies on the course, and where it sits on the weapon.
    struct Bobber {
        engine::Ref<MoveSinCos> motion;
        engine::Vec3 rest;
    };

    void Fire_();
    void FireAt_(ZombieController& zombie);
    void ShowBlast_(const engine::Vec3& target);

    std::vector<Bobber> bobbers_;
    engine::Ref<ZuvoPlayerController> carrier_;
    float sinceShot_ = 0;
};

}  // namespace game
