#pragma once
// Fires one Eventing record: every action whose switch is set, always in the same order (the
// objects first, then the animators, the player, the spline, bridges, slides, the X1X2
// finish, the end of the stage, slow motion, and last the companion components on this
// object). It keeps no state between fires.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/BoundEvent.h"
#include "game/scripting/Eventing.h"

namespace game {

class GameManager;
class ZuvoPlayerController;

class EventingScript : public engine::Component {
public:
    static constexpr float kBridgeHaptic = 0.3f, kSlideHaptic = 0.4f, kHapticSeconds = 15;
    static constexpr int kSlowMotionSoundA = 11, kSlowMotionSoundB = 65;
    static constexpr float kSpearSpeed = 15;  // the released spear, forward along its own axis

    Eventing eventing;
    engine::Ref<GameManager> _gameManager;
    // Raised when the X1X2 finish starts, for the finish's own components to begin.
    engine::BoundEvent<> onStartX1X2;

    // Keeps the manager and hides what the record shows later.
    void SetupE(GameManager* gameManager);
    void ExecuteEvents();

private:
    ZuvoPlayerController* Player_() const;
    void Objects_();
    void Animators_();
    void PlayerCommands_(ZuvoPlayerController* player);
    void Spline_(ZuvoPlayerController* player);
    void Bridge_();
    void StartSliding_();
    void X1X2_(ZuvoPlayerController* player);
    void OtherSlides_();
    void EndStage_(ZuvoPlayerController* player);
    void SlowMotion_();
    void Companions_();
    void SlideStartCue_();
    void SlideEndCue_();
};

}  // namespace game
