#pragma once
// Glyph pictures for text, rasterised once with SDL_ttf and packed into atlas pages (one byte
// of coverage per texel). A face is one font file at one pixel size; glyphs are added as text
// asks for them. Texel (0..1, 0..1) of every page is fully covered, so plain rectangles can be
// drawn from any page. When the pages run out the atlas is emptied at the start of the next
// frame and fills again with what is still shown.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/window/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontAtlas;

struct AtlasPage {
    std::vector<std::uint8_t> pixels;  // kPageSize x kPageSize, rows top first
    int dirtyMin = 0;                  // rows changed since the last upload: [dirtyMin, dirtyMax)
    int dirtyMax = 0;
};

class FontFace final : public GlyphSource {
public:
    // fallback (may be null) draws the glyphs font lacks; the face owns both.
    FontFace(FontAtlas& atlas, TTF_Font* font, int pixelSize, TTF_Font* fallback = nullptr);
    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const GlyphBox* Glyph(char32_t c) override;
    float Kerning(char32_t left, char32_t right) override;
    float LineSkip() const override { return lineSkip_; }
    float Ascent() const override { return ascent_; }
    int PixelSize() const { return pixelSize_; }

private:
    friend class FontAtlas;
    FontAtlas& atlas_;
    TTF_Font* font_;
    TTF_Font* fallback_;
    int pixelSize_;
    float lineSkip_;
    float ascent_;
    float fallbackAscent_ = 0;
    std::unordered_map<char32_t, GlyphBox> glyphs_;
};

class FontAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The font files by style: false when SDL_ttf does not start or a file does not open, and
    // then the files opened before stay. Glyphs a style's file lacks (symbols, say) come from
    // fallbackFile when one is given.
    bool Open(const std::string& regularFile, const std::string& boldFile, const std::string& monoFile,
              std::string* error, const std::string& fallbackFile = {});
    bool IsOpen() const { return !files_.empty(); }

    enum class Style { Regular, Bold, Mono };
    // The face at this size (clamped to 4..512 pixels); null when the atlas is not open.
    FontFace* Face(int pixelSize, Style style = Style::Regular);
    // A content font name to a style: names with "bold" are bold, with "mono" monospaced.
    static Style StyleOf(const std::string& fontName);

    // Call once per frame before laying out text: empties the atlas if it overflowed (faces got
    // before this call are then gone), and makes sure page 0 is there.
    void BeginFrame();
    std::vector<AtlasPage>& Pages() { return pages_; }
    // Counts emptyings, so a renderer knows its textures need a full upload.
    int Generation() const { return generation_; }
    Vec2 WhiteUv() const;

    // The default font files of this system (DejaVu), or empty strings when missing.
    static std::string DefaultFontFile(Style style);

private:
    friend class FontFace;
    // Room for a w x h picture: page and top-left texel. Opens a page when needed.
    bool Allocate(int w, int h, int& page, int& x, int& y);
    void AddPage();
    void Clear();

    std::map<Style, std::string> files_;
    std::string fallbackFile_;
    std::map<std::pair<int, Style>, std::unique_ptr<FontFace>> faces_;
    std::vector<AtlasPage> pages_;
    // Shelf packing on the last page.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool overflowed_ = false;
    int generation_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace engine
