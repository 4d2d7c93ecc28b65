#pragma once
// A zip-line slide in the middle of a course, on one of three lanes. When the section becomes
// active it fits the pipe between the lane's top and bottom anchors and hangs the crane at the
// top; the start-of-slide stage event hands it the runner, who hangs from the crane while it
// runs down the pipe, until the end-of-slide event lets go.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/player/ZipLine.h"

namespace game {

class GameManager;
class ZuvoPlayerController;

enum class SliderLMR { Left, Middle, Right };

class SliderManager : public engine::Component {
public:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::GameObject> pipeZipline;
    engine::Ref<engine::GameObject> craneMain;
    engine::Ref<engine::GameObject> craneOpen, craneClosed;
    engine::Ref<engine::GameObject> platformUst, platformAlt;
    engine::Ref<engine::GameObject> craneParticleFXHolder;
    float craneMoveSpeed = 0.3f;
    bool isSliding = false;
    engine::Vec3 calculatedEndPosition{0, 0, 0};
    SliderLMR sliderLMR = SliderLMR::Middle;
    engine::Ref<engine::GameObject> zipLeftUst, zipLeftAlt, zipLeftUstL, zipLeftAltL;
    engine::Ref<engine::GameObject> zipMiddleUst, zipMiddleAlt, zipMiddleUstL, zipMiddleAltL;
    engine::Ref<engine::GameObject> zipRightUst, zipRightAlt, zipRightUstL, zipRightAltL;
    float scaleFactor = 1;

    void ActivateSlidingParticleFX(bool isActive);
    // The start-of-slide event: the runner takes hold of the crane and the crane runs.
    void StartSlide(ZuvoPlayerController* rider);
    // The end-of-slide event: the crane stops and lets the runner go.
    void EndSlide();

    void Started() override;
    void Enabled() override;
    void Frame() override;

private:
    void SetZip();

    zipline::Rider rider_;
};

}  // namespace game
