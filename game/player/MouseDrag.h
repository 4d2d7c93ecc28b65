#pragma once
// An object the player handles directly: pressing on it and dragging moves it within a box in
// front of the camera, or turns it, by the mode keys W (move) and E (turn) shared by all of
// them. Once the level switches input off it stays put for good.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

class MouseDrag : public engine::Component {
public:
    static bool Translate;
    static bool Rotate;

    engine::Ref<GameManager> _gameManager;
    bool InformEventSystem = true;
    float Sensitivity = 10;
    engine::Vec2 LastMousePosition{0, 0};
    float playableRadiusXMin = -1.38f;
    float playableRadiusXMax = 0.92f;
    float playableRadiusYMin = 1.3f;
    float playableRadiusYMax = 3;
    bool deactivated = false;
    bool snapped = false;

    void Started() override;
    void Frame() override;

    // One frame of dragging with the pointer at this screen position.
    void Drag(engine::Vec2 screen);

private:
    engine::Vec2 Viewport_(engine::Vec2 screen) const;
    bool PressedOnMe_(engine::Vec2 screen) const;
    bool dragging_ = false;
};

}  // namespace game
