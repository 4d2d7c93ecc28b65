#pragma once
// Render-quality selector applied when a scene of the game starts.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ZuvoPrefab;

enum class SceneNames { Level = 0 };

class QualityManager : public engine::Component {
public:
    engine::Ref<ZuvoPrefab> _zuvoPrefab;

    void SetQuality(SceneNames sceneName);
};

}  // namespace game
