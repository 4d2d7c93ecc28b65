// Every shipped level, played to its end by the bot: on every frame of a runner course the runner is on
// screen inside the area the HUD leaves free, nothing of the scenery stands between the camera and
// the runner, and the camera never passes through or brushes past a piece of scenery; on the bot's
// run of every level kind the readability checks hold as well (see Readability.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptSource.h"
#include "engine/loop/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "game/bot/Bot.h"
#include "game/level/LevelManagerSimple.h"
#include "tests/support/ShippedLevels.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZuvoPlayerController.h"
#include "tests/game/scenario/Readability.h"
#include "tests/support/ShippedLevelWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;
using Json = nlohmann::json;

using test::kSafeBottom;
using test::kSafeLeft;
using test::kSafeRight;
using test::kSafeTop;

// Readability faults seen today in levels whose looks another piece of work is changing, by level
// and check, with the reason. A fault listed here is reported but does not fail; once it is gone
// the test asks for its line to be taken out.
const std::map<std::pair<std::string, std::string>, std::string> kKnownReadabilityFaults = {
};
// Nothing of the scenery may come closer to the lens than this.
constexpr float kCameraClearance = 2.0f;

std::vector<int> LevelOrder() { return test::ShippedLevelOrder(); }

// A piece of scenery as a box in its own space: primitives span -0.5..0.5, tall round ones -1..1
// in y.
struct Solid {
    std::string path;
    engine::Mat4 toLocal, toWorld;
    Vec3 half;
};

Vec3 HalfExtents(engine::PrimitiveMesh mesh) {
    using engine::PrimitiveMesh;
    if (mesh == PrimitiveMesh::Capsule || mesh == PrimitiveMesh::Cylinder) return {0.5f, 1, 0.5f};
    return Vec3(0.5f);
}

void CollectSolids(const engine::GameObject& object, const std::string& path, std::vector<Solid>& out) {
    // The road and the field under it are walked on, not looked through.
    if (object.Name() == "Surface") return;
    // Pickups, doors and hazards stand on the track to be met: the runner passes through or
    // behind them on purpose, and the player must see them.
    if (object.Name() == "Mechanics") return;
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>()) {
        const engine::Transform& t = object.transform();
        out.push_back({path, t.WorldToLocal(), t.LocalToWorld(), HalfExtents(mesh->mesh)});
    }
    for (const auto& child : object.Children()) CollectSolids(*child, path + "/" + child->Name(), out);
}

Vec3 Apply(const engine::Mat4& m, const Vec3& p) {
    return Vec3(m * engine::Vec4(p, 1));
}

// Whether the segment a-b passes through the solid (slab test in the solid's own space).
bool Crosses(const Solid& s, const Vec3& a, const Vec3& b) {
    const Vec3 la = Apply(s.toLocal, a), d = Apply(s.toLocal, b) - la;
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (std::abs(la[i]) > s.half[i]) return false;
            continue;
        }
        float t0 = (-s.half[i] - la[i]) / d[i], t1 = (s.half[i] - la[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

float Distance(const Solid& s, const Vec3& p) {
    const Vec3 local = Apply(s.toLocal, p);
    const Vec3 nearest = glm::clamp(local, -s.half, s.half);
    return glm::length(Apply(s.toWorld, nearest) - p);
}

// A level by its place in the level order, played by the bot or by a finger that holds the
// runner against one side of the track all the way.
struct CourseRun {
    int place;
    int side;  // 0: the bot plays; -1 or 1: held at the left or right edge
};

void PrintTo(const CourseRun& r, std::ostream* os) {
    *os << "place " << r.place << (r.side == 0 ? ", bot" : r.side < 0 ? ", left edge" : ", right edge");
}

std::unique_ptr<engine::InputSource> HeldAtTheEdge(int side) {
    const std::string x = std::to_string(540 + side * 540);
    std::string error;
    auto script = engine::InputScript::Parse(R"({"events": [
        {"t": 0.5, "finger": "down", "id": 0, "x": 540, "y": 700},
        {"t": 0.6, "finger": "move", "id": 0, "x": )" + x + R"(, "y": 700}]})",
                                             error);
    return std::make_unique<engine::InputScriptSource>(*script);
}

class CourseFraming : public testing::TestWithParam<CourseRun> {};

TEST_P(CourseFraming, TheRunnerStaysInTheFreeAreaInPlainSightOnEveryFrame) {
    test::ShippedLevelWorld shipped;
    engine::World& world = shipped.world;
    const CourseRun run = GetParam();
    ASSERT_EQ(shipped.Start(run.place), "");
    if (run.side == 0)
        world.input().SetSource(std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr));
    else
        world.input().SetSource(HeldAtTheEdge(run.side));
    world.Step(test::kFrame);

    auto* level = world.FindFirst<game::LevelManagerSimple>();
    auto* runner = world.FindFirst<game::ZuvoPlayerController>();
    ASSERT_NE(level, nullptr);
    // A stack battle has no runner: only the bot's run is played, for the readability checks.
    if (!runner && run.side != 0) GTEST_SKIP() << "no runner in " << world.runRecord().levelAsset;
    std::vector<Solid> solids;
    CollectSolids(level->gameObject(), level->gameObject().Name(), solids);
    ASSERT_FALSE(solids.empty());
    test::ReadabilityWatch readability(world);

    // Each kind of fault once, with the span of game time it lasted.
    struct Span {
        double from, to;
        int frames;
    };
    std::map<std::string, Span> faults;
    auto fault = [&](const std::string& what) {
        const double now = world.time().GameTime();
        auto [it, fresh] = faults.try_emplace(what, Span{now, now, 0});
        it->second.to = now;
        ++it->second.frames;
    };
    // A finish section (the flock, the duel) stops the runner and frames its own subject; the
    // course's framing is judged while the runner runs. The multiplier's own view (it follows
    // the thrown spear) starts that section too.
    bool ran = false;
    const auto* brain = world.FindFirst<engine::CameraBrain>(true);
    while (!world.runRecord().levelEnded && world.time().GameTime() < 120) {
        world.Step(test::kFrame);
        if (run.side == 0) readability.Frame();
        if (!runner) continue;
        const auto* level = world.FindFirst<game::LevelManagerSimple>(true);
        const bool finale = level && brain && level->x1x2Cam && brain->ActiveVirtualCamera() == level->x1x2Cam.Get();
        const bool running = runner->splineFollower && runner->splineFollower->follow && !finale;
        ran = ran || running;
        if (ran && !running) continue;
        const engine::Camera* camera = engine::Camera::Main(world);
        ASSERT_NE(camera, nullptr);
        const Vec3 feet = runner->transform().Position();
        const Vec3 eye = camera->transform().Position();
        for (const Vec3& point : {feet + Vec3(0, 0.1f, 0), feet + Vec3(0, 1.8f, 0)}) {
            const Vec3 v = camera->WorldToViewportPoint(point);
            if (v.z <= camera->nearClipPlane) fault("the runner is behind the camera");
            if (v.x < kSafeLeft) fault("the runner is off the left edge");
            if (v.x > kSafeRight) fault("the runner is off the right edge");
            if (v.y < kSafeBottom) fault("the runner is in the bottom band");
            if (v.y > kSafeTop) fault("the runner is under the top of the HUD");
        }
        const Vec3 chest = feet + Vec3(0, 1.2f, 0);
        for (const Solid& s : solids) {
            if (Crosses(s, eye, chest)) fault(s.path + " hides the runner");
            if (Distance(s, eye) < kCameraClearance) fault("the camera brushes " + s.path);
        }
    }
    for (const auto& [what, span] : faults)
        ADD_FAILURE() << world.runRecord().levelAsset << ": " << what << " from " << span.from << " s to "
                      << span.to << " s (" << span.frames << " frames)";
    if (run.side == 0) {
        const std::string asset = world.runRecord().levelAsset;
        std::set<std::string> seen;
        for (const auto& [what, span] : readability.Faults()) {
            const std::string check = what.substr(0, what.find(':'));
            seen.insert(check);
            const auto known = kKnownReadabilityFaults.find({asset, check});
            std::ostringstream line;
            line << asset << ": " << what << " from " << span.from << " s to " << span.to << " s (" << span.frames
                 << " frames)";
            if (known == kKnownReadabilityFaults.end())
                ADD_FAILURE() << line.str();
            else
                std::printf("[ known    ] %s (%s)\n", line.str().c_str(), known->second.c_str());
        }
        for (const auto& [key, reason] : kKnownReadabilityFaults)
            if (key.first == asset && !seen.count(key.second))
                ADD_FAILURE() << asset << " reads well now for \"" << key.second
                              << "\": take it out of kKnownReadabilityFaults";
    }
    // A finger held at one edge may well lose the level; the bot must win it.
    if (run.side == 0) {
        EXPECT_EQ(world.runRecord().outcome, "completed") << "the bot did not win the level";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CourseFraming, testing::ValuesIn([] {
                             std::vector<CourseRun> runs;
                             for (size_t i = 1; i <= LevelOrder().size(); ++i)
                                 for (int side : {0, -1, 1}) runs.push_back({static_cast<int>(i), side});
                             return runs;
                         }()),
                         [](const auto& info) {
                             const CourseRun& r = info.param;
                             const std::vector<int> order = LevelOrder();
                             return "Place" + std::to_string(r.place) + "_Lv" +
                                    std::to_string(order[static_cast<size_t>(r.place - 1)]) +
                                    (r.side == 0 ? "_Bot" : r.side < 0 ? "_LeftEdge" : "_RightEdge");
                         });

}  // namespace
