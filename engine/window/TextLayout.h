#pragma once
// Places the glyphs of a text in a box: lines broken at '\n' and, when wrapping, between words
// that would overrun the box; each line aligned left, centre or right, the block aligned top,
// middle or bottom. Units are whatever the glyph source measures in (pixels of the target),
// with y up. Pen positions are rounded to whole units so glyphs land on pixels.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/UiRect.h"

namespace engine {

// One glyph as a font rasterised it, relative to the pen on the baseline.
struct GlyphBox {
    float left = 0;  // from the pen to the bitmap's left edge
    float top = 0;   // from the baseline up to the bitmap's top edge
    float width = 0;
    float height = 0;
    float advance = 0;
    bool ink = false;  // false for spaces and glyphs the font lacks a picture of
    int page = 0;      // atlas page and texture coordinates (v grows downwards)
    Vec2 uv0{0, 0};
    Vec2 uv1{0, 0};
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Null when the font cannot give this character at all.
    virtual const GlyphBox* Glyph(char32_t c) = 0;
    virtual float Kerning(char32_t left, char32_t right) = 0;
    virtual float LineSkip() const = 0;
    virtual float Ascent() const = 0;
};

struct PlacedGlyph {
    UiRect rect;  // y up
    Vec2 uv0, uv1;
    int page = 0;
};

std::u32string DecodeUtf8(std::string_view text);

// Lines of the text as they will be drawn (after wrapping); for measuring and tests.
std::vector<std::u32string> BreakLines(const std::u32string& text, GlyphSource& font, float maxWidth,
                                       bool wrap);
float LineWidth(const std::u32string& line, GlyphSource& font);

std::vector<PlacedGlyph> LayoutText(std::string_view utf8, GlyphSource& font, const UiRect& box,
                                    TextAlignment alignment, bool wrap);

}  // namespace engine
