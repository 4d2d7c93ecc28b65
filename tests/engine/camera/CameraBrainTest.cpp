/*
 * Steps a small world in fixed frames and checks what the real camera shows while virtual cameras
 * are switched on and off, blended or moved. The fixture builds the world with one camera and its
 * brain; a test then adds virtual cameras, changes which are active, and steps the world before it
 * reads the result. Blend weights are worked out from the number of frames stepped, so frame
 * counts and blend durations have to be changed together. Tests that loop over cases reuse one
 * world, and so destroy their cameras and step on before the next case begins.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

// With 60 frames to the second, a blend of one second is a quarter done after 15 frames and half
// done after 30.
constexpr float kDt = 1.0f / 60;

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    // Compares each component on its own against eps. A failure prints both vectors, which a plain
    // true or false would not show.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Camera and brain belong to an object in the world, so the two pointers are good for as long as
// the world is.
class BrainTest : public ::testing::Test {
protected:
    BrainTest() {
        GameObject& obj = world.CreateObject("Main Camera");
        obj.SetTag("MainCamera");
        camera = &obj.AddComponent<Camera>();
        brain = &obj.AddComponent<CameraBrain>();
        // Linear over one second, so that in tests which keep this default the weight is simply
        // frames / 60.
        brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f, {}};
    }

    VirtualCamera& AddVcam(const char* name, Vec3 position, float fov, bool active = true,
                           int priority = 10) {
        GameObject& obj = world.CreateObject(name);
        obj.transform().SetPosition(position);
        // Set before the component is added, so a camera made inactive does not count as activated
        // until the test switches it on.
        obj.SetActive(active);
        auto& v = obj.AddComponent<VirtualCamera>();
        v.fieldOfView = fov;
        v.priority = priority;
        return v;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    Vec3 CameraPosition() const { return camera->transform().Position(); }

    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(BrainTest, FollowsTheNewestActivatedCamera) {
    VirtualCamera& a = AddVcam("A", {0, 0, 0}, 40);
    VirtualCamera& b = AddVcam("B", {10, 0, 0}, 80, false);
    // A cut shows the new camera in full after a single frame, so the choice of camera can be
    // checked apart from blending.
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is taken as it is";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

    Frames(2);
    b.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    EXPECT_TRUE(Near(CameraPosition(), {10, 0, 0}));

    // Re-activating A makes it the newest, whatever the priorities.
    b.priority = 100;
    // Off and on again with no frame between still counts as a new activation, and it beats B
    // although B now has priority 100 against 10.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
}

TEST_F(BrainTest, SameFrameActivationsGoToTheHighestPriority) {
    AddVcam("Low", {0, 0, 0}, 60, true, 5);
    // The winner is created between the other two, so neither the first nor the last camera made
    // could pass for it.
    VirtualCamera& high = AddVcam("High", {1, 0, 0}, 60, true, 20);
    AddVcam("Mid", {2, 0, 0}, 60, true, 10);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
}

// One blend setting with the share of camera B expected after the given number of frames.
struct BlendCase {
    const char* label;
    CameraBlend blend;
    int frames;  // after the switch, counting its own frame
    float weight;
    bool blending;
};

TEST_F(BrainTest, BlendStylesShapeTheWayBetweenCameras) {
    // The ease weight follows 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625. The
    // custom curve rises in a straight line to 0.8 at 0.5, so it gives 0.4 at 0.25. The last case
    // runs 61 frames, one past the full second, so that rounding in the summed steps cannot leave
    // the blend unfinished.
    const BlendCase cases[] = {
        {"cut", {CameraBlendStyle::Cut, 1, {}}, 1, 1, false},
        {"zero duration", {CameraBlendStyle::Linear, 0, {}}, 1, 1, false},
        {"linear quarter", {CameraBlendStyle::Linear, 1, {}}, 15, 0.25f, true},
        {"ease quarter", {CameraBlendStyle::EaseInOut, 1, {}}, 15, 0.15625f, true},
        {"ease midway", {CameraBlendStyle::EaseInOut, 1, {}}, 30, 0.5f, true},
        {"custom", {CameraBlendStyle::Custom, 1, {{0, 0}, {0.5f, 0.8f}, {1, 1}}}, 15, 0.4f, true},
        {"ease done", {CameraBlendStyle::EaseInOut, 1, {}}, 61, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        World& w = world;
        GameObject& a = w.CreateObject("A");
        a.AddComponent<VirtualCamera>().fieldOfView = 40;
        a.transform().SetEulerAngles({0, 0, 0});
        GameObject& b = w.CreateObject("B");
        b.SetActive(false);
        b.AddComponent<VirtualCamera>().fieldOfView = 80;
        b.transform().SetPosition({10, 0, 0});
        b.transform().SetEulerAngles({0, 90, 0});
        brain->defaultBlend = c.blend;
        // A must be live before the switch, since a first camera is taken without a blend.
        Frames(2);

        // Both changes fall between two frames, so no frame is left without a live camera and the
        // brain goes from A straight to B.
        a.SetActive(false);
        b.SetActive(true);
        Frames(c.frames);
        EXPECT_EQ(brain->IsBlending(), c.blending);
        // A stands at x = 0 with a view of 40 and B at x = 10 with 80. For the weight 0.15625 the
        // camera should be at 1.5625 with a view of 46.25.
        EXPECT_NEAR(CameraPosition().x, 10 * c.weight, 1e-3f);
        EXPECT_NEAR(camera->fieldOfView, 40 + 40 * c.weight, 1e-3f);
        const Quat expected = glm::slerp(Quat(1, 0, 0, 0), EulerDegrees({0, 90, 0}), c.weight);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped; 1 means equal.
        EXPECT_NEAR(std::abs(glm::dot(camera->transform().Rotation(), expected)), 1, 1e-4f);

        // Gone at the end of the next frame; a frame with no virtual camera makes the next case cut.
        w.Destroy(a);
        w.Destroy(b);
        Frames(2);
    }
}

TEST_F(BrainTest, DeactivatingTheLiveCameraBlendsBackToThePreviousOne) {
    VirtualCamera& a = AddVcam("A", {0, 0, 0}, 40);
    VirtualCamera& b = AddVcam("B", {10, 0, 0}, 80, false);
    Frames(1);
    b.gameObject().SetActive(true);
    // 70 frames outlast the 60 of the blend, so B is fully live before it is switched off.
    Frames(70);
    ASSERT_EQ(brain->ActiveVirtualCamera(), &b);
    ASSERT_FALSE(brain->IsBlending());

    // A has stayed active all along, which makes it the camera to fall back on. After 30 frames
    // the way from x = 10 to 0 is half done, at 5.
    b.gameObject().SetActive(false);
    Frames(30);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 5, 1e-3f);
    Frames(31);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(CameraPosition(), {0, 0, 0}));

    // With no live camera left the camera stays where it was.
    a.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_TRUE(Near(CameraPosition(), {0, 0, 0}));
}

TEST_F(BrainTest, SwitchingMidBlendStartsFromWhatTheCameraShows) {
    AddVcam("A", {0, 0, 0}, 60);
    VirtualCamera& b = AddVcam("B", {10, 0, 0}, 60, false);
    VirtualCamera& c = AddVcam("C", {10, 10, 0}, 60, false);
    Frames(1);
    b.gameObject().SetActive(true);
    Frames(30);  // halfway to B: (5, 0, 0)
    c.gameObject().SetActive(true);
    Frames(30);  // halfway from (5, 0, 0) to C
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c);
    // Halfway from (5, 0, 0) to (10, 10, 0) is (7.5, 5, 0). A blend that started from B itself
    // would be at (10, 5, 0), well outside the tolerance.
    EXPECT_TRUE(Near(CameraPosition(), {7.5f, 5, 0}, 0.1f));
}

TEST_F(BrainTest, BlendClockFollowsTimeScaleUnlessUnscaled) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        brain->ignoreTimeScale = unscaled;
        // The pass before left the time scale at 0, so it is put back before the new cameras are
        // stepped.
        world.time().SetTimeScale(1);
        GameObject& a = world.CreateObject("A");
        a.AddComponent<VirtualCamera>();
        GameObject& b = world.CreateObject("B");
        b.SetActive(false);
        b.AddComponent<VirtualCamera>();
        b.transform().SetPosition({10, 0, 0});
        Frames(2);
        world.time().SetTimeScale(0);
        a.SetActive(false);
        b.SetActive(true);
        Frames(30);
        // The world's time stands still for these 30 frames. The scaled blend stays at its start,
        // x = 0, while the unscaled one gets halfway, to 5.
        EXPECT_NEAR(CameraPosition().x, unscaled ? 5 : 0, 1e-3f);
        world.Destroy(a);
        world.Destroy(b);
        Frames(2);
    }
}

TEST_F(BrainTest, VirtualCameraFollowsAndAimsAtTargets) {
    GameObject& player = world.CreateObject("Player");
    GameObject& v = world.CreateObject("Follow Cam");
    auto& vcam = v.AddComponent<VirtualCamera>();
    vcam.follow = &player;
    vcam.lookAt = &player;
    vcam.followOffset = {0, 5, -10};
    vcam.damping = 0.5f;
    Frames(1);
    // The first pose after activation snaps to the target.
    EXPECT_TRUE(Near(CameraPosition(), {0, 5, -10}));
    EXPECT_TRUE(Near(camera->transform().Forward(), glm::normalize(Vec3(0, -5, 10))));

    player.transform().SetPosition({0, 0, 10});
    Frames(1);
    // The target has moved 10 along z, so the camera is now due at z = 0. One damped frame must
    // bring it closer without getting it there.
    const float z = CameraPosition().z;
    EXPECT_GT(z, -10);
    EXPECT_LT(z, 0) << "damping lags behind the target";
    // 300 frames are five seconds, long enough at a damping of 0.5 to settle within the wider
    // tolerance.
    Frames(300);
    EXPECT_TRUE(Near(CameraPosition(), {0, 5, 0}, 1e-2f));

    vcam.offsetInTargetSpace = true;
    // Without damping the new place is reached in one frame. The player's quarter turn takes the
    // offset (0, 5, -10) to (-10, 5, 0), and adding the player's position (0, 0, 10) gives (-10,
    // 5, 10).
    vcam.damping = 0;
    player.transform().SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_TRUE(Near(CameraPosition(), {-10, 5, 10}));
    EXPECT_TRUE(Near(camera->transform().Forward(), glm::normalize(Vec3(10, -5, 0))));

    // Aiming above the target's position, at its face rather than its feet.
    vcam.lookAtOffset = {0, 5, 0};
    // The aim point is now (0, 5, 10), level with the camera at (-10, 5, 10), so the view runs
    // straight along x.
    Frames(1);
    EXPECT_TRUE(Near(camera->transform().Forward(), Vec3(1, 0, 0)));
}

}  // namespace
