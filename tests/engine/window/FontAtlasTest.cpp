#include <gtest/gtest.h>

#include "engine/window/FontAtlas.h"

namespace engine {
namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the bodies can use the
    // atlas as an opened one.
    void SetUp() override {
        const std::string regular = FontAtlas::DefaultFontFile(FontAtlas::Style::Regular);
        if (regular.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
        std::string error;
        ASSERT_TRUE(atlas.Open(regular, FontAtlas::DefaultFontFile(FontAtlas::Style::Bold),
                               FontAtlas::DefaultFontFile(FontAtlas::Style::Mono), &error))
            << error;
        atlas.BeginFrame();
    }
    FontAtlas atlas;
};

TEST_F(FontAtlasTest, GlyphsAreRasterisedOnceIntoSeparateInkedCells) {
    FontFace* face = atlas.Face(32);
    ASSERT_NE(face, nullptr);
    // The same size must give the same face, and the same letter the same box. Comparing pointers
    // shows that nothing was rasterised a second time.
    EXPECT_EQ(atlas.Face(32), face);
    const GlyphBox* a = face->Glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(face->Glyph(U'A'), a);
    EXPECT_TRUE(a->ink);
    // A space has no pixels but still moves the pen, so its advance has to be positive.
    EXPECT_FALSE(face->Glyph(U' ')->ink);
    EXPECT_GT(face->Glyph(U' ')->advance, 0);
    // 'g' hangs below the baseline, 'A' sits on it.
    const GlyphBox* g = face->Glyph(U'g');
    // Top is measured upwards from the baseline, so top - height is the glyph's lower edge. It is
    // negative for 'g' and about 0 for 'A', with 1.5 pixels left for rounding at the edge.
    EXPECT_LT(g->top - g->height, 0);
    EXPECT_NEAR(a->top - a->height, 0, 1.5f);

    // Every glyph's cell is its own: no two overlap, and each has ink inside it.
    std::vector<const GlyphBox*> boxes;
    // All 94 visible ASCII characters are fetched before the first box is examined, so their
    // pointers must stay valid while later glyphs are added.
    for (char32_t c = U'!'; c <= U'~'; ++c) boxes.push_back(face->Glyph(c));
    // Just the first page is searched, which relies on these glyphs fitting on it at size 32.
    const auto& page = atlas.Pages().at(0);
    const float size = FontAtlas::kPageSize;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const GlyphBox* b = boxes[i];
        ASSERT_TRUE(b->ink);
        int inked = 0;
        for (int y = int(b->uv0.y * size); y < int(b->uv1.y * size); ++y)
            for (int x = int(b->uv0.x * size); x < int(b->uv1.x * size); ++x)
                inked += page.pixels[y * FontAtlas::kPageSize + x] > 0;
        EXPECT_GT(inked, 0) << char(U'!' + i);
        for (size_t j = 0; j < i; ++j) {
            const GlyphBox* o = boxes[j];
            // Two cells are apart if they are separated along at least one axis. Sharing an edge
            // counts as apart, since the end coordinate is not part of the cell.
            const bool apart =
                b->uv1.x <= o->uv0.x || o->uv1.x <= b->uv0.x || b->uv1.y <= o->uv0.y || o->uv1.y <= b->uv0.y;
            EXPECT_TRUE(apart) << char(U'!' + i) << " overlaps " << char(U'!' + j);
        }
    }
    // Plain shapes sample a fully covered texel.
    const Vec2 white = atlas.WhiteUv();
    EXPECT_EQ(page.pixels[int(white.y * size) * FontAtlas::kPageSize + int(white.x * size)], 255);
}

TEST_F(FontAtlasTest, AFullAtlasEmptiesAtTheNextFrame) {
    // The large size makes a few letters fill a page, so the loop gets past the page limit well
    // within its range of characters.
    FontFace* big = atlas.Face(400);
    ASSERT_NE(big, nullptr);
    // Latin letters with and without accents, until the pages run out.
    for (char32_t c = U'A';
         c <= U'\u017F' && atlas.Pages().size() <= static_cast<size_t>(FontAtlas::kMaxPages); ++c)
        big->Glyph(c);
    // Glyphs of this frame stay where they are until the frame is over.
    EXPECT_GT(atlas.Pages().size(), static_cast<size_t>(FontAtlas::kMaxPages));
    // The page count has already gone past the limit here: within a frame the atlas grows rather
    // than move glyphs in use. The generation number goes up when it is emptied, which lets users
    // of old texture coordinates notice.
    const int generation = atlas.Generation();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Generation(), generation + 1);
    EXPECT_EQ(atlas.Pages().size(), 1u);
    // The face itself outlives the emptying, but its boxes do not. The letter is rasterised anew
    // and lands on the first page.
    const GlyphBox* again = big->Glyph(U'Q');
    EXPECT_TRUE(again->ink);
    EXPECT_EQ(again->page, 0);
}

TEST(FontAtlasStyle, FontNamesPickAStyle) {
    EXPECT_EQ(FontAtlas::StyleOf(""), FontAtlas::Style::Regular);
    EXPECT_EQ(FontAtlas::StyleOf("LiberationSans-Bold"), FontAtlas::Style::Bold);
    EXPECT_EQ(FontAtlas::StyleOf("DejaVu Sans Mono"), FontAtlas::Style::Mono);
}

TEST(FontAtlasStyle, MissingFontFileIsReported) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Open("/nonexistent/font.ttf", "", "", &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // After a failed Open the atlas can still be asked for a face and answers null, so callers
    // have to check.
    EXPECT_EQ(atlas.Face(20), nullptr);
}

// The game's own font lacks the interface's symbols (stars, the gem, arrows): they come from the
// fallback file at the same size, on the same baseline, and the font's own letters stay its own.
TEST(FontAtlasFallback, GlyphsTheFontLacksComeFromTheFallbackFile) {
    const std::string fallback = FontAtlas::DefaultFontFile(FontAtlas::Style::Bold);
    if (fallback.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
    const std::string font = std::string(ZUVO_TEST_CONTENT) + "/fonts/Comfortaa-Bold.ttf";
    FontAtlas plain, withFallback, fallbackAlone;
    std::string error;
    ASSERT_TRUE(plain.Open(font, font, font, &error)) << error;
    ASSERT_TRUE(withFallback.Open(font, font, font, &error, fallback)) << error;
    ASSERT_TRUE(fallbackAlone.Open(fallback, fallback, fallback, &error)) << error;
    for (FontAtlas* atlas : {&plain, &withFallback, &fallbackAlone}) atlas->BeginFrame();
    FontFace* without = plain.Face(48);
    FontFace* with = withFallback.Face(48);
    FontFace* reference = fallbackAlone.Face(48);
    ASSERT_TRUE(without && with && reference);
    for (char32_t symbol : {U'\u2605', U'\u25C6', U'\u25B6'}) {
        const GlyphBox* drawn = with->Glyph(symbol);
        const GlyphBox* expected = reference->Glyph(symbol);
        ASSERT_TRUE(drawn && expected);
        EXPECT_TRUE(drawn->ink);
        EXPECT_EQ(drawn->width, expected->width);
        EXPECT_EQ(drawn->height, expected->height);
        EXPECT_EQ(drawn->top, expected->top) << "on the same baseline";
        const GlyphBox* standIn = without->Glyph(symbol);
        EXPECT_TRUE(!standIn || standIn->width != drawn->width) << "the plain face has only a stand-in";
    }
    EXPECT_EQ(with->Glyph(U'A')->width, without->Glyph(U'A')->width);
    EXPECT_EQ(with->Glyph(U'A')->advance, without->Glyph(U'A')->advance);

    // A fallback that does not open is reported and leaves the files opened before.
    EXPECT_FALSE(withFallback.Open(font, font, font, &error, "/nonexistent/fallback.ttf"));
    EXPECT_NE(error.find("/nonexistent/fallback.ttf"), std::string::npos);
    EXPECT_NE(withFallback.Face(20), nullptr);
}

}  // namespace
}  // namespace engine
