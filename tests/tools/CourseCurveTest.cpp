// The course generator lays the track, triggers and scenery along its own copy of the engine's
// curve; the runner follows the engine's. The two must agree to the millimetre, or pickups and
// gates drift off the line the runner runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/spline/SplinePath.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

using Json = nlohmann::json;

TEST(CourseCurve, TheGeneratorSamplesTheEnginesCurveWithinAMillimetre) {
    const test::TempDir dir;
    const std::string command = "python3 " ZUVO_TEST_CONTENT
                                "/../tools/levelgen/levelgen.py --dump-samples " +
                                dir.Path("samples.json");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Json dump = Json::parse(dir.Read("samples.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    ASSERT_FALSE(dump["courses"].empty());

    for (const Json& course : dump["courses"]) {
        SCOPED_TRACE("course " + course["number"].dump());
        test::TestWorld w;
        const auto roots = w.Build(
            Json{{"name", "Track"},
                 {"components", Json::array({{{"type", "SplinePath"}, {"points", course["points"]}}})}}
                .dump());
        ASSERT_EQ(roots.size(), 1u) << (w.errors.empty() ? "" : w.errors.front().message);
        const auto* path = roots[0]->GetComponent<engine::SplinePath>();
        ASSERT_NE(path, nullptr);
        EXPECT_NEAR(path->Length(), course["length"].get<double>(), 1e-3);
        for (const Json& sample : course["samples"]) {
            const double distance = sample["distance"].get<double>();
            const engine::Vec3 engine = path->Evaluate(distance / path->Length()).position;
            const engine::Vec3 tool(sample["position"][0].get<float>(), sample["position"][1].get<float>(),
                                    sample["position"][2].get<float>());
            EXPECT_LT(glm::length(engine - tool), 1e-3f) << "at " << distance << " m";
        }
    }
}

}  // namespace
