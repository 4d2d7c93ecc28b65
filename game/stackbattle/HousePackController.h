#pragma once
// A capture zone on the track: a ring of fill indicators and a sign that alternates a price and
// a weapon text. The squad entering captures it for good; from then on the indicators fill from
// empty to full, over and over.

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class Text3D;
}  // namespace engine

namespace game {

class GameManager;

class HousePackController : public engine::Component {
public:
    static constexpr float kFullCircle = 360;
    static constexpr float kFullWithin = 0.01f;

    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::Text3D> textLabel3D;
    float priceTagChangeInterval = 5;
    std::string priceText, weaponText;
    bool showPriceTagText = true;
    float fillRate = 0;
    float fillSpeed = 20, deFillSpeed = 10;
    bool inside = false;
    std::vector<engine::Ref<engine::Image>> houseCircleInList;
    bool captured = false;
    float spawnSpeed = 40;
    engine::Ref<engine::GameObject> painterSpawnPoint;

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
    void TriggerExit(engine::Collider& other) override;
    void Frame() override;

private:
    engine::Routine SignIE();
};

}  // namespace game
