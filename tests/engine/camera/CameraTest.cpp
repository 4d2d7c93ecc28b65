/*
 * Checks the conversions of a Camera between world, screen and viewport space, and the choice of
 * the main camera in a World. The projection test places a turned camera, sends points out and
 * back, and then compares the edges of the view with values worked out by hand from field of view,
 * size and rect. No test steps the world: a change to the screen size, to a component or to an
 * object must show in the very next query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// The rect is given in fractions of the screen. For the half rect on 1080 by 1920 this means a
// lower left corner at (540, 480) and a size of 540 by 960 pixels.
struct ProjectionCase {
    const char* label;
    bool orthographic;
    int width, height;
    ViewportRect rect;
};

TEST(Camera, ScreenPointsRoundTripAndFrameTheView) {
    const ProjectionCase cases[] = {
        {"perspective portrait", false, 1080, 1920, {}},
        {"perspective landscape", false, 1920, 1080, {}},
        {"orthographic portrait", true, 1080, 1920, {}},
        {"orthographic landscape", true, 1920, 1080, {}},
        {"perspective half rect", false, 1080, 1920, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        world.SetScreenSize(c.width, c.height);
        GameObject& obj = world.CreateObject("Cam");
        obj.transform().SetPosition({1, 2, -10});
        obj.transform().SetEulerAngles({10, 20, 0});
        Camera& cam = obj.AddComponent<Camera>();
        cam.orthographic = c.orthographic;
        cam.fieldOfView = 50;
        cam.orthographicSize = 4;
        cam.rect = c.rect;
        const Transform& t = obj.transform();
        const float x0 = c.rect.x * c.width, y0 = c.rect.y * c.height;
        const float w = c.rect.width * c.width, h = c.rect.height * c.height;

        // These points are in camera space, so z is the distance along the view direction. Some
        // lie off screen: in orthographic portrait the half width is 4 * 1080 / 1920 = 2.25, and x
        // = 3 is beyond it. The round trip must hold there too.
        for (const Vec3 local :
             {Vec3(0, 0, 5), Vec3(-2, 1.5f, 12), Vec3(3, -2, 40), Vec3(0.1f, 0.2f, 0.5f)}) {
            // Within this loop the name hides the World declared above.
            const Vec3 world = t.TransformPoint(local);
            const Vec3 screen = cam.WorldToScreenPoint(world);
            // Screen z carries the distance in world units, not a normalised depth;
            // ScreenToWorldPoint needs it to find the way back.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            EXPECT_TRUE(Near(cam.ScreenToWorldPoint(screen), world));
            const Vec3 viewport = cam.WorldToViewportPoint(world);
            EXPECT_TRUE(Near(cam.ViewportToWorldPoint(viewport), world));
        }

        // The middle of the view is the middle of the rect; the top and right edges of the view
        // volume land on the rect's top and right edges.
        const float d = 8;
        // Half the field of view is 25 degrees, so at distance 8 the perspective half height is 8
        // * tan(25) = 3.73. In orthographic mode it is orthographicSize itself, whatever the
        // distance.
        const float halfH = c.orthographic ? 4 : d * std::tan(glm::radians(25.0f));
        // The aspect comes from the rect's pixel size, because the view fills the rect and not the
        // whole screen.
        const float halfW = halfH * w / h;
        EXPECT_TRUE(
            Near(cam.WorldToScreenPoint(t.Position() + t.Forward() * d), {x0 + w / 2, y0 + h / 2, d}, 0.05f));
        // Screen y grows upwards: a point at the top of the view lands on y0 + h.
        EXPECT_TRUE(Near(cam.WorldToScreenPoint(t.Position() + t.Forward() * d + t.Up() * halfH),
                         {x0 + w / 2, y0 + h, d}, 0.05f));
        EXPECT_TRUE(Near(cam.WorldToScreenPoint(t.Position() + t.Forward() * d + t.Right() * halfW),
                         {x0 + w, y0 + h / 2, d}, 0.05f));

        const Ray ray = cam.ScreenPointToRay({x0 + w / 2, y0 + h / 2});
        EXPECT_TRUE(Near(ray.direction, t.Forward()));
        // Rays start on the near plane, not at the camera's position.
        EXPECT_TRUE(Near(ray.origin, t.Position() + t.Forward() * cam.nearClipPlane));
        // Off centre, a perspective ray leaves the eye; an orthographic one stays parallel.
        const Ray corner = cam.ScreenPointToRay({x0, y0});
        if (c.orthographic) {
            EXPECT_TRUE(Near(corner.direction, t.Forward()));
        } else {
            // The origin is on the near plane, so the line from the eye to it must run along the
            // ray.
            EXPECT_TRUE(Near(glm::normalize(corner.origin - t.Position()), corner.direction));
            // Makes sure the corner ray really leaves the axis, since a ray straight ahead would
            // pass the check above as well.
            EXPECT_LT(glm::dot(corner.direction, t.Forward()), 0.99f);
        }
    }
}

TEST(Camera, ResizingTheScreenMovesScreenPoints) {
    World world;
    GameObject& obj = world.CreateObject("Cam");
    Camera& cam = obj.AddComponent<Camera>();
    const Vec3 p(1, 1, 10);
    const Vec3 before = cam.WorldToScreenPoint(p);
    // Half the expected starting size of 1080 by 1920 in both directions, so the aspect is
    // unchanged and both coordinates halve.
    world.SetScreenSize(540, 960);
    const Vec3 after = cam.WorldToScreenPoint(p);
    EXPECT_NEAR(after.x, before.x / 2, 1e-2f);
    EXPECT_NEAR(after.y, before.y / 2, 1e-2f);
    EXPECT_TRUE(Near(cam.ScreenToWorldPoint(after), p));
}

TEST(Camera, MainPrefersTheTaggedLiveCamera) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    GameObject& first = world.CreateObject("First");
    Camera& firstCam = first.AddComponent<Camera>();
    GameObject& tagged = world.CreateObject("Tagged");
    tagged.SetTag("MainCamera");
    Camera& taggedCam = tagged.AddComponent<Camera>();
    // Depth orders the list, lowest first, but does not decide the main camera: the tagged one
    // wins although it was created later and sorts first.
    taggedCam.depth = -1;

    EXPECT_EQ(Camera::Main(world), &taggedCam);
    EXPECT_EQ(Camera::AllByDepth(world), (std::vector<Camera*>{&taggedCam, &firstCam}));
    // A disabled component and an inactive object each take the camera out of the choice, and the
    // untagged one then stands in.
    taggedCam.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &firstCam);
    taggedCam.SetEnabled(true);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(world), &firstCam);
    first.SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
