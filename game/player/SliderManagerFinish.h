#pragma once
// The slide at the end of a course: always on the middle lane, and slower than a mid-course
// one. Otherwise it is fitted, ridden and ended as SliderManager is.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/player/ZipLine.h"

namespace game {

class GameManager;
class ZuvoPlayerController;

class SliderManagerFinish : public engine::Component {
public:
    static constexpr float kEnd = 34;

    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::GameObject> pipeZipline;
    engine::Ref<engine::GameObject> craneMain;
    engine::Ref<engine::GameObject> craneOpen, craneClosed;
    engine::Ref<engine::GameObject> platformUst, platformAlt;
    engine::Ref<engine::GameObject> craneParticleFXHolder;
    float craneMoveSpeedFinish = 0.2f;
    bool isSliding = false;
    engine::Vec3 calculatedEndPosition{0, 0, 0};
    engine::Ref<engine::GameObject> zipMiddleUst, zipMiddleAlt, zipMiddleUstL, zipMiddleAltL;
    float scaleFactor = 1;

    void ActivateSlidingParticleFX(bool isActive);
    void StartSlide(ZuvoPlayerController* rider);
    void EndSlide();

    void Started() override;
    void Enabled() override;
    void Frame() override;

private:
    void SetZip();

    zipline::Rider rider_;
};

}  // namespace game
