// Controllers, clips and timelines authored as content files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/assets/Assets.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/ContentDir.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Receives what the authored content calls by name: the clip event passes its argument to
// GoToScene and the timeline marker calls Beat. Keeping every argument and a running count lets
// the test tell a call that came once from one that repeated.
class FadeProbe : public Component {
public:
    std::vector<std::string> scenes;
    int beats = 0;
    void GoToScene(const std::string& name) { scenes.push_back(name); }
    void Beat() { ++beats; }
};
// The strings given here are what the "method" entries in the JSON are matched against, so
// renaming one means changing the content below too.
ZUVO_COMPONENT(FadeProbe, Component) {
    t.Method("GoToScene", &FadeProbe::GoToScene);
    t.Method("Beat", &FadeProbe::Beat);
}


using test::ContentDir;

// Clips come from two sources: "Hidden" is written inline, while "FadeIn" is named by the In state
// but loaded through clipAssets. The single key at 0 makes Hidden hold alpha at 0 for as long as
// it plays.
const char* kFadeController = R"({"record": "AnimatorController", "fields": {
  "parameters": [{"name": "IN", "kind": "Trigger"}, {"name": "Level", "kind": "Int", "default": 2}],
  "layers": [{"name": "Base", "defaultState": "Hidden",
    "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "In", "clip": "FadeIn", "loop": "Once"}],
    "transitions": [{"from": "AnyState", "to": "In", "conditions": [{"parameter": "IN", "mode": "If"}]}]}],
  "clips": [{"name": "Hidden", "curves": [{"path": "", "property": "Float", "name": "CanvasGroup.alpha", "keys": [[0, 0]]}]}],
  "clipAssets": [{"asset": "Anim/FadeIn"}]}})";

// Keys are written in both accepted shapes, an object with time and value or a flat array of the
// time followed by one or three numbers. The event sits exactly at the clip's length, so it also
// covers firing on the last instant.
const char* kFadeInClip = R"({"record": "AnimationClip", "fields": {"name": "FadeIn", "length": 0.5,
  "curves": [
    {"path": "", "property": "Float", "name": "CanvasGroup.alpha",
     "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
    {"path": "Panel", "property": "Scale", "keys": [[0, 0.5, 0.5, 0.5], [0.5, 1, 1, 1]]}],
  "events": [{"time": 0.5, "method": "GoToScene", "argument": "Level"}]}})";

TEST(AnimationContent, ControllerAssetAnimatorAndTimelineFromJson) {
    ContentDir dir;
    dir.Write("assets/Anim/Fade.json", kFadeController);
    dir.Write("assets/Anim/FadeIn.json", kFadeInClip);
    WorldConfig config;
    config.contentRoot = dir.Root();
    test::TestWorld tw(config);

    const std::string fader = R"({"name": "Fader", "components": [
        {"type": "CanvasGroup", "alpha": 1},
        {"type": "FadeProbe"},
        {"type": "Animator", "controller": {"asset": "Anim/Fade"}, "updateMode": "UnscaledTime"},
        {"type": "TimelinePlayer", "wrap": "Hold", "updateMode": "UnscaledTime",
         "timeline": {"duration": 1, "markers": [{"time": 0.1, "method": "Beat"}]}}],
      "children": [{"name": "Panel"}]})";
    // The same object is built twice so that the two animators can be compared for sharing one
    // controller.
    auto roots = tw.Build("[" + fader + "," + fader + "]");
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().message;
    ASSERT_EQ(roots.size(), 2u);
    auto* animator = roots[0]->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller, roots[1]->GetComponent<Animator>()->controller);  // one shared asset
    EXPECT_EQ(animator->updateMode, AnimUpdateMode::UnscaledTime);
    EXPECT_EQ(animator->GetInteger("Level"), 2);

    auto* group = roots[0]->GetComponent<CanvasGroup>();
    auto* probe = roots[0]->GetComponent<FadeProbe>();
    Transform* panel = roots[0]->transform().Find("Panel");
    tw.world.time().SetTimeScale(0);  // the fade runs while the game is paused
    // Alpha was authored as 1, so reading 0 shows that Hidden's curve was applied. The marker at
    // 0.1 counts as reached by a step that ends right on it.
    tw.world.Step(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_EQ(probe->beats, 1);

    animator->SetTrigger("IN");
    tw.world.Step(0.1f);  // enters In at its start
    EXPECT_EQ(animator->CurrentStateName(), "In");
    // Halfway through the 0.5 clip: alpha is 0.5 and the scale is 0.5 + (1 - 0.5) * 0.5 = 0.75.
    // The event at 0.5 is still ahead.
    tw.world.Step(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5);
    EXPECT_NEAR(panel->LocalScale().x, 0.75f, 1e-5);
    EXPECT_TRUE(probe->scenes.empty());
    // The state's time goes from 0.25 to 0.55, over the end of the clip, which fires the event and
    // leaves alpha on its last key.
    tw.world.Step(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(probe->scenes, (std::vector<std::string>{"Level"}));
    // Runs far beyond the clip and the timeline's duration of 1. Neither "Once" nor "Hold" wraps
    // round, so the event and the marker must not come again.
    tw.world.Step(1);
    EXPECT_EQ(probe->scenes.size(), 1u);
    EXPECT_EQ(probe->beats, 1);
}

TEST(AnimationContent, BadKeyIsAContentError) {
    test::TestWorld tw;
    tw.Build(
        R"({"name": "A", "components": [{"type": "TimelinePlayer", "timeline": {"markers": [{"time": "soon"}]}}]})");
    // A bad value is collected in the world's error list and does not throw out of Build, unlike
    // the direct codec call below.
    EXPECT_FALSE(tw.errors.empty());
    AnimationKey key;
    // A key holds no object or asset references, so both resolvers can return null.
    struct NoRefs final : ReadContext {
        GameObject* ResolveObject(const Json&) override { return nullptr; }
        std::shared_ptr<void> ResolveAsset(const TypeInfo*, std::type_index, const Json&) override {
            return nullptr;
        }
    } ctx;
    // Three numbers fit neither array shape: a time with one value takes two and a time with a
    // vector takes four.
    EXPECT_THROW(FieldCodec<AnimationKey>::Read(key, Json::parse("[1, 2, 3]"), ctx), FieldError);
    // A boolean is accepted as a value and stored as 1 in x.
    FieldCodec<AnimationKey>::Read(key, Json::parse(R"({"time": 0.5, "value": true})"), ctx);
    EXPECT_FLOAT_EQ(key.time, 0.5f);
    EXPECT_FLOAT_EQ(key.value.x, 1);
}

}  // namespace
