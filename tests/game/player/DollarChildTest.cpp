// A chain link places its element once a frame behind its front; whenever it stops doing so
// (its front gone, its follower told to stand, the link switched off) the element is still
// placed every frame, with the offset it has then.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/player/DollarChild.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 30;

struct LinkWorld {
    LinkWorld() {
        path.points = {{0, 0, 0}, {0, 0, 100}};
        lead.spline = &path;
        lead.followSpeed = 6;
        lead.startPosition = 0.5;
        own.spline = &path;
        own.followSpeed = 0;
        own.startPosition = 0.49;
        link.front = &lead;
    }
    World world;
    SplinePath& path = world.CreateObject("Path").AddComponent<SplinePath>();
    SplineFollower& lead = world.CreateObject("Lead").AddComponent<SplineFollower>();
    GameObject& element = world.CreateObject("Element");
    SplineFollower& own = element.AddComponent<SplineFollower>();
    game::DollarChild& link = element.AddComponent<game::DollarChild>();
};

struct LinkStop {
    const char* name;
    void (*apply)(LinkWorld& w);
};

void PrintTo(const LinkStop& stop, std::ostream* os) { *os << stop.name; }

class LinkStops : public ::testing::TestWithParam<LinkStop> {};

TEST_P(LinkStops, TheElementIsStillPlacedEveryFrame) {
    LinkWorld w;
    for (int i = 0; i < 10; ++i) w.world.Step(kFrame);
    // Led: it keeps its gap behind the moving front.
    EXPECT_NEAR(w.own.percent, w.lead.percent - w.link.offset, 1e-3);
    GetParam().apply(w);
    for (float side : {1.5f, -0.5f}) {
        w.own.motionOffset.x = side;
        w.world.Step(kFrame);
        const Vec3 at = w.element.transform().Position();
        EXPECT_NEAR(at.x, side, 1e-5);
        EXPECT_NEAR(at.z, w.own.percent * 100, 1e-3);
    }
}

const LinkStop kStops[] = {
    {"FrontDestroyed", [](LinkWorld& w) { w.world.Destroy(w.lead.gameObject()); }},
    {"FrontCleared", [](LinkWorld& w) { w.link.front = nullptr; }},
    {"FollowOff", [](LinkWorld& w) { w.own.follow = false; }},
    {"LinkDisabled", [](LinkWorld& w) { w.link.SetEnabled(false); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, LinkStops, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<LinkStop>& info) { return info.param.name; });

}  // namespace
