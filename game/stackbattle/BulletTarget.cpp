/*
 * Keeps a target listed in its world's bullet field from creation to destruction.
 */
#include "game/stackbattle/BulletTarget.h"

#include "game/stackbattle/BulletField.h"

namespace game {

void BulletTarget::Created() {
    BulletField::Of(world()).AddTarget(*this);
}

void BulletTarget::Destroyed() {
    BulletField::Of(world()).RemoveTarget(*this);
}

}  // namespace game
