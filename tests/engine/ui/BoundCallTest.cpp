/*
 * Checks method calls described as data: a target object, an optional component type, a method
 * name and an optional fixed argument. The fixture builds a small scene from JSON, so the bindings
 * on its button, slider and toggle are read from content rather than set in code. The tests click
 * or change those controls, or invoke a call directly, and look at what two components on the
 * target recorded. The last test covers how the argument field itself is read from and written to
 * JSON.
 */
#include <gtest/gtest.h>

#include "engine/ui/BoundCall.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// One list takes the entries of all five methods, so a test can check the order of calls across
// methods as well as their arguments.
class UiCallReceiver : public Component {
public:
    std::vector<std::string> calls;
    void NextLevel() { calls.push_back("NextLevel"); }
    void SetLevel(int level) { calls.push_back("SetLevel " + std::to_string(level)); }
    // std::to_string gives six decimals, so 0.5 becomes "0.500000"; the first four characters,
    // "0.50", are enough for the values used here.
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v).substr(0, 4)); }
    void SetMuted(bool on) { calls.push_back(on ? "SetMuted on" : "SetMuted off"); }
    void Say(std::string text) { calls.push_back("Say " + text); }
};
ZUVO_COMPONENT(UiCallReceiver, Component) {
    t.Method("NextLevel", &UiCallReceiver::NextLevel);
    t.Method("SetLevel", &UiCallReceiver::SetLevel);
    t.Method("SetVolume", &UiCallReceiver::SetVolume);
    t.Method("SetMuted", &UiCallReceiver::SetMuted);
    t.Method("Say", &UiCallReceiver::Say);
}

// Another type with a method of the same name, to check "component" picks the right one.
class UiCallOther : public Component {
public:
    int nextCalls = 0;
    void NextLevel() { ++nextCalls; }
};
ZUVO_COMPONENT(UiCallOther, Component) {
    t.Method("NextLevel", &UiCallOther::NextLevel);
}

class BoundCalls : public testing::Test {
protected:
    void SetUp() override {
        // The order of Manager's two components matters: UiCallOther comes first, so a call to
        // NextLevel that names no component reaches it. Targets appear both as a ref object and as
        // a plain name, and both forms must resolve.
        auto roots = tw.Build(R"([
          {"name": "Manager", "components": [{"type": "UiCallOther"}, {"type": "UiCallReceiver"}]},
          {"name": "Menu"},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Next", "components": [{"type": "Button", "onClick": [
              {"target": {"ref": "Manager"}, "component": "UiCallReceiver", "method": "NextLevel"},
              {"target": {"ref": "Manager"}, "method": "SetLevel", "argument": 4},
              {"target": "Manager", "method": "Say", "argument": "hi"},
              {"target": {"ref": "Menu"}, "component": "GameObject", "method": "SetActive", "argument": false}]}]},
            {"name": "Music", "components": [{"type": "Slider", "value": 7, "onValueChanged": [
              {"target": {"ref": "Manager"}, "method": "SetVolume"},
              {"target": {"ref": "Manager"}, "method": "SetLevel"},
              {"target": {"ref": "Manager"}, "method": "SetVolume", "argument": 0.25}]}]},
            {"name": "Mute", "components": [{"type": "Toggle", "isOn": false, "onValueChanged": [
              {"target": {"ref": "Manager"}, "method": "SetMuted"}]}]}
          ]}])");
        // The message is streamed only when the check fails, so front() is not called on an empty
        // list.
        ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().ToString();
        ASSERT_EQ(roots.size(), 3u);
        receiver = tw.world.Find("Manager")->GetComponent<UiCallReceiver>();
        other = tw.world.Find("Manager")->GetComponent<UiCallOther>();
    }
    template <class T>
    T& On(const char* path) {
        return *tw.world.Find(path)->GetComponent<T>();
    }

    test::TestWorld tw;
    UiCallReceiver* receiver = nullptr;
    UiCallOther* other = nullptr;
};

TEST_F(BoundCalls, ButtonCallsMethodsByNameWithFixedArguments) {
    EXPECT_TRUE(tw.world.events().ClickByPath("Canvas/Next"));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"NextLevel", "SetLevel 4", "Say hi"}));
    EXPECT_EQ(other->nextCalls, 0);  // "component" named the receiver
    EXPECT_FALSE(tw.world.Find("Menu")->ActiveSelf());
}

TEST_F(BoundCalls, OneArgumentMethodGetsTheValueWhenNoneIsFixed) {
    auto& slider = On<Slider>("Canvas/Music");
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);  // content's 7 is clamped, without a notification
    EXPECT_TRUE(receiver->calls.empty());
    // One change runs the three bindings in list order: 0.5 is passed on as it is, becomes 0 for
    // the int method, and gives way to the fixed 0.25 in the last.
    slider.SetValue(0.5f);
    // The int method gets the float converted; the fixed argument wins over the value.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"SetVolume 0.50", "SetLevel 0", "SetVolume 0.25"}));

    receiver->calls.clear();
    // The toggle starts off, so this is a real change and notifies.
    On<Toggle>("Canvas/Mute").SetIsOn(true);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"SetMuted on"});
}

TEST_F(BoundCalls, WithoutComponentTheFirstWithTheMethodIsCalled) {
    BoundCall call;
    call.target = tw.world.Find("Manager");
    call.method = "NextLevel";
    EXPECT_TRUE(call.Invoke());
    EXPECT_EQ(other->nextCalls, 1);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(BoundCalls, BadBindingsFailWithoutEffect) {
    // The steps below supply a target, then a known method, then a known component, so each
    // failure has a single cause.
    BoundCall call;
    EXPECT_FALSE(call.Invoke());
    EXPECT_EQ(call.Problem(), "no target");

    call.target = tw.world.Find("Manager");
    call.method = "Explode";
    EXPECT_FALSE(call.Invoke());
    EXPECT_NE(call.Problem().find("no component with a method \"Explode\""), std::string::npos)
        << call.Problem();

    call.method = "NextLevel";
    call.component = "NoSuchType";
    EXPECT_FALSE(call.Invoke());
    EXPECT_NE(call.Problem().find("unknown component type"), std::string::npos);

    call.component = "UiCallReceiver";
    EXPECT_EQ(call.Problem(), "");
    tw.world.Destroy(*tw.world.Find("Manager"));
    // A frame runs before the checks, so they do not depend on whether the object goes at once. A
    // target that was set and then lost is reported differently from one that was not set.
    tw.Frames(1);
    EXPECT_FALSE(call.Invoke());
    EXPECT_EQ(call.Problem(), "the target was destroyed");
    // The button whose targets are gone still clicks; its calls are skipped.
    EXPECT_TRUE(tw.world.events().ClickByPath("Canvas/Next"));
}

TEST_F(BoundCalls, ContentBindingsSurviveWriteAndRead) {
    const TypeInfo* type = TypeRegistry::Get().Of<BoundCall>();
    ASSERT_NE(type, nullptr);
    const FieldInfo* arg = type->FindField("argument");
    ASSERT_NE(arg, nullptr);
    // Implements both interfaces so that one object serves reading and writing. Null results are
    // enough, as the values tested hold no object or asset references.
    struct NoRefs : WriteContext, ReadContext {
        Json WriteObject(const GameObject*) override { return nullptr; }
        Json WriteAsset(std::shared_ptr<void>, std::type_index) override { return nullptr; }
        GameObject* ResolveObject(const Json&) override { return nullptr; }
        std::shared_ptr<void> ResolveAsset(const TypeInfo*, std::type_index, const Json&) override {
            return nullptr;
        }
    } ctx;
    // Covers null and the scalar kinds an argument can take; 0.5 is exact in binary, so comparing
    // for equality is sound.
    for (const Json& value : {Json(nullptr), Json(true), Json(3), Json(0.5), Json("text")}) {
        BoundCall in, out;
        arg->read(&in, value, ctx);
        const Json written = arg->write(&in, ctx);
        EXPECT_EQ(written, value);
        arg->read(&out, written, ctx);
        EXPECT_EQ(out.argument.value, in.argument.value);
    }
    BoundCall bad;
    EXPECT_THROW(arg->read(&bad, Json::array({1}), ctx), FieldError);
}

}  // namespace
