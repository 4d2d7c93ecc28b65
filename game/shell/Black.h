#pragma once
// The full-screen fade on the game context and the scene loader behind it: "IN" covers the
// screen and its end loads the stored scene; "OUT" uncovers it.

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class Black : public engine::Component {
public:
    engine::Ref<engine::Animator> blackAnimator;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Text> loadingText;
    std::string sceneName;

    void BlackIn(std::string sceneN);
    void BlackOut();
    void BlackDef();
    void OpenScene(std::string sceneN);
    void GotoScene();

private:
    void ActivateFade_();
    engine::Routine LoadSceneIE_();

    engine::RoutineHandle loadRoutine_;
};

}  // namespace game
