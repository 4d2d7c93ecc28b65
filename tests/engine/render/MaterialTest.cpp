/*
 * Checks how a material works out its render queue, named values and keywords, and how a
 * MeshRenderer hands out materials. Reading a slot through sharedMaterial() or SharedMaterial(i)
 * gives the object the slot holds, while material() and materials() first swap in a copy that
 * belongs to that renderer. The renderer tests compare shared_ptr identity to tell the two apart.
 */
#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

TEST(Material, RenderQueueFollowsBlendModeUnlessSet) {
    const std::pair<BlendMode, int> cases[] = {
        {BlendMode::Opaque, 2000},
        {BlendMode::Cutout, 2450},
        {BlendMode::Fade, 3000},
        {BlendMode::Transparent, 3000},
    };
    for (const auto& [mode, queue] : cases) {
        Material m;
        m.blendMode = mode;
        EXPECT_EQ(m.RenderQueue(), queue) << static_cast<int>(mode);
    }
    Material m;
    // A queue set by hand wins over the one the blend mode implies.
    m.renderQueue = 2100;
    EXPECT_EQ(m.RenderQueue(), 2100);
    m.SetBlendMode(BlendMode::Transparent);
    EXPECT_EQ(m.RenderQueue(), 3000) << "a new blend mode brings its own queue";
}

TEST(Material, NamedPropertiesAndKeywords) {
    Material m;
    EXPECT_FLOAT_EQ(m.GetFloat("glossiness", 0.5f), 0.5f);
    m.SetFloat("glossiness", 0.8f);
    // Setting a name that is already there overwrites its entry, so floats stays at one element.
    m.SetFloat("glossiness", 0.9f);
    EXPECT_TRUE(m.HasFloat("glossiness"));
    EXPECT_FLOAT_EQ(m.GetFloat("glossiness"), 0.9f);
    EXPECT_EQ(m.floats.size(), 1u);

    m.SetColor("rimColor", {1, 0, 0});
    // These two names reach the material's own color and emissionColor members, while rimColor is
    // found by name alone.
    m.SetColor("color", {0, 1, 0});
    m.SetColor("emissionColor", {0, 0, 2});
    EXPECT_EQ(m.GetColor("rimColor"), Color(1, 0, 0));
    EXPECT_EQ(m.color, Color(0, 1, 0)) << "\"color\" is the main colour";
    EXPECT_EQ(m.emissionColor, Color(0, 0, 2));
    EXPECT_EQ(m.GetColor("missing", Color::Clear()), Color::Clear());
    EXPECT_FALSE(m.HasColor("missing"));

    EXPECT_FALSE(m.IsKeywordEnabled("EMISSION"));
    m.EnableKeyword("EMISSION");
    // Enabling a keyword twice stores it once: EMISSION and FOG make two entries.
    m.EnableKeyword("EMISSION");
    m.EnableKeyword("FOG");
    EXPECT_TRUE(m.IsKeywordEnabled("EMISSION"));
    EXPECT_EQ(m.keywords.size(), 2u);
    m.DisableKeyword("EMISSION");
    // Disabling a keyword that was not enabled changes nothing; FOG stays on.
    m.DisableKeyword("NEVER_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("EMISSION"));
    EXPECT_TRUE(m.IsKeywordEnabled("FOG"));
}

TEST(MeshRenderer, MaterialMakesAnOwnCopySharedMaterialDoesNot) {
    World world;
    auto shared = std::make_shared<Material>();
    shared->name = "Brick";
    shared->color = {0.5f, 0.2f, 0.1f};
    auto& a = world.CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = world.CreateObject("B").AddComponent<MeshRenderer>();
    // Both slots point at one object, so a change that leaked out of a's copy would show through
    // b.
    a.sharedMaterials = {shared};
    b.sharedMaterials = {shared};

    EXPECT_EQ(a.sharedMaterial(), shared);
    EXPECT_FALSE(a.HasInstanceMaterial(0));
    // First access copies the shared material into slot 0: the values carry over and the name
    // gains a suffix.
    std::shared_ptr<Material> own = a.material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "Brick (Instance)");
    EXPECT_EQ(own->color, shared->color);
    own->color = Color::White();
    own->EnableKeyword("GLOW");
    EXPECT_EQ(shared->color, Color(0.5f, 0.2f, 0.1f));
    EXPECT_FALSE(shared->IsKeywordEnabled("GLOW"));
    EXPECT_EQ(a.material(), own) << "one copy, made on first access";
    EXPECT_EQ(a.sharedMaterial(), own) << "the slot now holds the copy";
    EXPECT_EQ(b.sharedMaterial(), shared);

    // Editing the shared material reaches every renderer still using it.
    shared->SetFloat("wet", 1);
    EXPECT_FLOAT_EQ(b.sharedMaterial()->GetFloat("wet"), 1);
    // The copy was made before "wet" was set, and a copy does not follow its source.
    EXPECT_FALSE(own->HasFloat("wet"));

    // A new shared material replaces the copy; material() copies again.
    auto other = std::make_shared<Material>();
    other->name = "Glass";
    a.SetSharedMaterial(other);
    EXPECT_FALSE(a.HasInstanceMaterial(0));
    EXPECT_EQ(a.material()->name, "Glass (Instance)");
    EXPECT_EQ(other->name, "Glass");
}

TEST(MeshRenderer, SlotsTakeInlineValuesWhereNoSharedMaterialIs) {
    World world;
    auto& r = world.CreateObject("R").AddComponent<MeshRenderer>();
    // With no slots there is nothing to copy, so material() gives null.
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_EQ(r.MaterialCount(), 0);

    auto shared = std::make_shared<Material>();
    r.sharedMaterials = {shared};
    // One shared and two inline entries make two slots, not three. Slot 0 has a shared material,
    // which wins over the inline entry at the same index; slot 1 falls back to its inline values.
    r.inlineMaterials.resize(2);
    r.inlineMaterials[1].color = {0, 0, 1};
    ASSERT_EQ(r.MaterialCount(), 2);
    EXPECT_EQ(r.SharedMaterial(0), shared);
    EXPECT_EQ(r.SharedMaterial(1)->color, Color(0, 0, 1));
    EXPECT_EQ(r.SharedMaterial(1), r.SharedMaterial(1)) << "made once";

    const auto own = r.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared);
    EXPECT_TRUE(r.HasInstanceMaterial(0));
    EXPECT_TRUE(r.HasInstanceMaterial(1));
    // An index past the last slot gives null.
    EXPECT_EQ(r.SharedMaterial(5), nullptr);
}

}  // namespace
