#pragma once
// The point a zombie reports its hits to; a hit shows nothing yet.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

class CoinHit : public engine::Component {
public:
    engine::Ref<GameManager> _gameManager;

    void CoinHitParticle(engine::Vec3 position);

    void Created() override;
};

}  // namespace game
