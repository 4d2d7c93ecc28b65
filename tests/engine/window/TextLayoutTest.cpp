#include <gtest/gtest.h>

#include <map>

#include "engine/window/TextLayout.h"

namespace engine {
namespace {

// Every glyph 10 wide with ink 8 x 12 sitting on the baseline; lines 20 apart, ascent 15.
class FixedFont final : public GlyphSource {
public:
    const GlyphBox* Glyph(char32_t c) override {
        if (c == U'#') return nullptr;  // a character the font lacks
        GlyphBox& g = boxes_[c];
        g.advance = 10;
        g.ink = c != U' ';
        g.left = 1;
        g.top = 12;
        g.width = 8;
        g.height = 12;
        return &g;
    }
    float Kerning(char32_t a, char32_t b) override { return a == U'A' && b == U'V' ? -3.0f : 0.0f; }
    float LineSkip() const override { return 20; }
    float Ascent() const override { return 15; }

private:
    std::map<char32_t, GlyphBox> boxes_;
};

UiRect Bounds(const std::vector<PlacedGlyph>& glyphs) {
    UiRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const auto& g : glyphs) {
        r.min = glm::min(r.min, g.rect.min);
        r.max = glm::max(r.max, g.rect.max);
    }
    return r;
}

TEST(TextLayout, AlignsTheBlockInItsBox) {
    FixedFont font;
    const UiRect box{{0, 0}, {100, 100}};
    // "ab": 20 wide, ink from x+1 to x+19; one line of 20 with the baseline 15 below its top.
    struct Case {
        TextAlignment a;
        float left, baseline;
    } cases[] = {
        {TextAlignment::UpperLeft, 0, 85},     {TextAlignment::UpperCenter, 40, 85},
        {TextAlignment::UpperRight, 80, 85},   {TextAlignment::MiddleLeft, 0, 45},
        {TextAlignment::MiddleCenter, 40, 45}, {TextAlignment::MiddleRight, 80, 45},
        {TextAlignment::LowerLeft, 0, 5},      {TextAlignment::LowerCenter, 40, 5},
        {TextAlignment::LowerRight, 80, 5},
    };
    for (const auto& c : cases) {
        const auto glyphs = LayoutText("ab", font, box, c.a, false);
        ASSERT_EQ(glyphs.size(), 2u);
        const UiRect b = Bounds(glyphs);
        EXPECT_FLOAT_EQ(b.min.x, c.left + 1) << static_cast<int>(c.a);
        EXPECT_FLOAT_EQ(b.min.y, c.baseline) << static_cast<int>(c.a);
        EXPECT_FLOAT_EQ(b.max.y, c.baseline + 12) << static_cast<int>(c.a);
    }
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsWordsThatOverrun) {
    FixedFont font;
    EXPECT_EQ(BreakLines(U"one\ntwo", font, 1000, true), (std::vector<std::u32string>{U"one", U"two"}));
    // 75 units hold seven characters: "aaa bbb" fits, "ccc" moves down.
    EXPECT_EQ(BreakLines(U"aaa bbb ccc", font, 75, true), (std::vector<std::u32string>{U"aaa bbb", U"ccc"}));
    // A word longer than the box keeps a line of its own rather than vanish.
    EXPECT_EQ(BreakLines(U"abcdefghij x", font, 30, true),
              (std::vector<std::u32string>{U"abcdefghij", U"x"}));
    EXPECT_EQ(BreakLines(U"aaa bbb ccc", font, 75, false), (std::vector<std::u32string>{U"aaa bbb ccc"}));

    const auto glyphs =
        LayoutText("ab\ncd", font, UiRect{{0, 0}, {100, 100}}, TextAlignment::UpperLeft, true);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(glyphs[0].rect.min.y - glyphs[2].rect.min.y, 20);
}

TEST(TextLayout, SpacesAdvanceKerningTightensAndMissingGlyphsAreSkipped) {
    FixedFont font;
    EXPECT_FLOAT_EQ(LineWidth(U"a b", font), 30);
    EXPECT_FLOAT_EQ(LineWidth(U"AV", font), 17);
    const auto glyphs = LayoutText("a #b", font, UiRect{{0, 0}, {0, 0}}, TextAlignment::UpperLeft, false);
    ASSERT_EQ(glyphs.size(), 2u);  // no ink for the space, nothing for '#'
    EXPECT_FLOAT_EQ(glyphs[1].rect.min.x - glyphs[0].rect.min.x, 20);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'A', U'\u00E9', U'\u20AC', U'\U0001F600'}));
    EXPECT_EQ(DecodeUtf8("a\xFFz"), (std::u32string{U'a', U'\uFFFD', U'z'}));
    // A sequence cut off by the end of the text, or by a byte that does not continue it.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(DecodeUtf8("\xC3Z"), (std::u32string{U'\uFFFD', U'Z'}));
}

}  // namespace
}  // namespace engine
