// The bots' cache of a level's components answers as a scene search would: in scene order,
// passing over inactive objects unless asked, and never handing out a destroyed one.

#include <gtest/gtest.h>

#include <vector>

#include "engine/spline/SplinePath.h"
#include "game/bot/SceneCache.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SplinePath;

std::vector<SplinePath*> Listed(game::bot::SceneCache::Live<SplinePath> live) {
    std::vector<SplinePath*> out;
    for (SplinePath* path : live) out.push_back(path);
    return out;
}

TEST(SceneCache, FindsAsTheSceneWouldAndForgetsWhatIsDestroyed) {
    test::TestWorld tw;
    engine::World& world = tw.world;
    engine::GameObject& hidden = world.CreateObject("Hidden");
    auto* hiddenPath = &hidden.AddComponent<SplinePath>();
    hidden.SetActive(false);
    auto* first = &world.CreateObject("First").AddComponent<SplinePath>();
    auto* second = &world.CreateObject("Second").AddComponent<SplinePath>();
    tw.Frames(1);

    game::bot::SceneCache cache;
    EXPECT_EQ(cache.First<SplinePath>(world), world.FindFirst<SplinePath>());
    EXPECT_EQ(cache.First<SplinePath>(world, true), hiddenPath);
    EXPECT_EQ(Listed(cache.All<SplinePath>(world)), (std::vector<SplinePath*>{first, second}));

    // Shown again, and the first destroyed: the cache sees both without searching again.
    hidden.SetActive(true);
    world.Destroy(first->gameObject());
    tw.Frames(1);
    EXPECT_EQ(Listed(cache.All<SplinePath>(world)), (std::vector<SplinePath*>{hiddenPath, second}));
    world.Destroy(hidden);
    world.Destroy(second->gameObject());
    tw.Frames(1);
    EXPECT_EQ(cache.First<SplinePath>(world), nullptr);
    EXPECT_TRUE(cache.All<SplinePath>(world).empty());
}

}  // namespace
