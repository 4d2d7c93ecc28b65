/*
 * Turns UTF-8 text into positioned glyph rectangles. LayoutText decodes the bytes, has BreakLines
 * split them into lines, measures each line for alignment, then walks a pen along it and emits a
 * rectangle for each glyph with ink. Measuring and drawing both ask the same GlyphSource for
 * advances and kerning, so its units must match those of the box.
 */
#include "engine/window/TextLayout.h"

#include <cmath>

namespace engine {

// Bad input never stops decoding: it yields U+FFFD and moves on one byte, so C3 41 gives U+FFFD
// followed by 'A'.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
            // A stray or cut-off byte: show a replacement rather than drop the rest.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
        // gives 3, then (3 << 6) | 0x29 = U+00E9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

// A missing glyph takes no width. A prev of 0 means the start of a line, where there is nothing to
// kern against.
float Advance(GlyphSource& font, char32_t prev, char32_t c) {
    const GlyphBox* g = font.Glyph(c);
    if (!g) return 0;
    return g->advance + (prev ? font.Kerning(prev, c) : 0);
}

}  // namespace

float LineWidth(const std::u32string& line, GlyphSource& font) {
    float w = 0;
    char32_t prev = 0;
    for (char32_t c : line) {
        w += Advance(font, prev, c);
        prev = c;
    }
    return w;
}

std::vector<std::u32string> BreakLines(const std::u32string& text, GlyphSource& font, float maxWidth,
                                       bool wrap) {
    std::vector<std::u32string> lines;
    std::u32string paragraph;
    auto flushParagraph = [&] {
        if (!wrap || maxWidth <= 0) {
            lines.push_back(paragraph);
            return;
        }
        // Greedy: words are added while they fit; a word longer than the box gets a line of its own.
        std::u32string line;
        size_t i = 0;
        // The <= lets an empty paragraph through once, so a blank line in the text still yields an
        // empty line.
        while (i <= paragraph.size()) {
            size_t end = paragraph.find(U' ', i);
            if (end == std::u32string::npos) end = paragraph.size();
            const std::u32string word = paragraph.substr(i, end - i);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // An empty line takes its next word unmeasured, so an overlong word is kept whole. At
            // 10 units a character and no kerning, "ab cd ef" in a width of 50 breaks into "ab cd"
            // and "ef", since exactly 50 still fits.
            if (!line.empty() && LineWidth(candidate, font) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
            i = end + 1;
        }
        lines.push_back(line);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flushParagraph();
            paragraph.clear();
        } else if (c != U'\r') {
            paragraph.push_back(c);
        }
    }
    // The text after the last '\n' has nothing else to flush it; "a\n" therefore gives "a" and an
    // empty line.
    flushParagraph();
    return lines;
}

std::vector<PlacedGlyph> LayoutText(std::string_view utf8, GlyphSource& font, const UiRect& box,
                                    TextAlignment alignment, bool wrap) {
    std::vector<PlacedGlyph> out;
    if (utf8.empty()) return out;
    const auto lines = BreakLines(DecodeUtf8(utf8), font, box.Width(), wrap);
    const int a = static_cast<int>(alignment);
    // The alignment's value counts along rows of three: 5 is column 2, row 1, so right and middle.
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    const float skip = font.LineSkip();
    const float blockHeight = skip * static_cast<float>(lines.size());
    float top = box.max.y;
    // With y up, the block's top lies half its height above the centre: two lines of 20 centred on
    // 50 start at 70.
    if (row == 1) top = box.Center().y + blockHeight * 0.5f;
    if (row == 2) top = box.min.y + blockHeight;
    // Each line is one line skip tall with the ascent at its top.
    float baseline = std::round(top - font.Ascent());
    for (const auto& line : lines) {
        const float width = LineWidth(line, font);
        float pen = box.min.x;
        if (column == 1) pen = box.Center().x - width * 0.5f;
        if (column == 2) pen = box.max.x - width;
        pen = std::round(pen);
        char32_t prev = 0;
        for (char32_t c : line) {
            const GlyphBox* g = font.Glyph(c);
            // A missing glyph leaves prev alone, so kerning applies between the neighbours that
            // have glyphs.
            if (!g) continue;
            if (prev) pen += font.Kerning(prev, c);
            if (g->ink) {
                PlacedGlyph p;
                p.rect.min = {pen + g->left, baseline + g->top - g->height};
                p.rect.max = {pen + g->left + g->width, baseline + g->top};
                p.uv0 = g->uv0;
                p.uv1 = g->uv1;
                p.page = g->page;
                out.push_back(p);
            }
            pen += g->advance;
            prev = c;
        }
        baseline -= skip;
    }
    return out;
}

}  // namespace engine
