/*
 * Rasterises glyphs on first use, packs their coverage into shared pages and hands out faces that
 * serve them to text layout. Face opens a font at a size; its Glyph asks the atlas for room,
 * copies the inked pixels there and caches the box and texture points. The faces share the pages
 * and the current shelf, so emptying the atlas also empties their glyph caches. Open comes first,
 * then BeginFrame before a frame's layout, since faces and glyph pointers may not outlive that
 * call.
 */
#include "engine/window/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
constexpr int kPad = 1;  // empty texels around each glyph so filtering does not bleed
// Side in texels of the fully covered block at the top left of a page.
constexpr int kWhite = 4;
}  // namespace

// Faces -----------------------------------------------------------------------------------

FontFace::FontFace(FontAtlas& atlas, TTF_Font* font, int pixelSize, TTF_Font* fallback)
    : atlas_(atlas),
      font_(font),
      fallback_(fallback),
      pixelSize_(pixelSize),
      lineSkip_(static_cast<float>(TTF_FontLineSkip(font))),
      ascent_(static_cast<float>(TTF_FontAscent(font))) {
    if (fallback_) fallbackAscent_ = static_cast<float>(TTF_FontAscent(fallback_));
}

FontFace::~FontFace() {
    TTF_CloseFont(font_);
    if (fallback_) TTF_CloseFont(fallback_);
}

float FontFace::Kerning(char32_t left, char32_t right) {
    // Asks the main font even when a glyph of the pair was drawn from the fallback.
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

// The pointer leads into the cache and holds until the atlas is emptied or the face goes; adding
// glyphs does not move the entries of an unordered_map. Null means that neither the character nor
// a replacement was found.
const GlyphBox* FontFace::Glyph(char32_t c) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
    TTF_Font* from = font_;
    float fromAscent = ascent_;
    if (!TTF_GlyphIsProvided32(font_, c) && fallback_ && TTF_GlyphIsProvided32(fallback_, c)) {
        from = fallback_;
        fromAscent = fallbackAscent_;
    }
    if (!TTF_GlyphIsProvided32(from, c)) {
        if (c == U'\uFFFD' || c == U'?') return nullptr;
        // The recursion goes one level deep: it asks for U+FFFD where the main font has it and for
        // '?' otherwise, and the line above stops it if that is missing too. The copy is stored
        // under c, so both characters share one picture.
        const GlyphBox* fallback = Glyph(TTF_GlyphIsProvided32(font_, U'\uFFFD') ? U'\uFFFD' : U'?');
        if (fallback) glyphs_[c] = *fallback;
        return fallback;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(from, c, &minx, &maxx, &miny, &maxy, &advance);
    GlyphBox g;
    g.advance = static_cast<float>(advance);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(from, c, SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb && SDL_LockSurface(argb) == 0) {
            // The surface is a line tall with the ascent at its top and the pen at
            // min(minx, 0); keep only the inked part.
            auto alphaAt = [&](int x, int y) {
                // Pitch counts bytes, so the row is found before the cast to 32-bit pixels. Alpha
                // is the top byte of ARGB8888.
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                                  y * argb->pitch);
                return static_cast<std::uint8_t>(row[x] >> 24);
            };
            // Starts as an inside-out box. With no inked pixel x1 stays -1, and the glyph, a space
            // for instance, ends up with an advance and no picture.
            int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
            for (int y = 0; y < argb->h; ++y)
                for (int x = 0; x < argb->w; ++x)
                    if (alphaAt(x, y)) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            int page = 0, ax = 0, ay = 0;
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            // A picture too large for a page is refused here; the glyph is then cached with its
            // advance alone, so the text keeps its spacing.
            if (x1 >= 0 && atlas_.Allocate(w + 2 * kPad, h + 2 * kPad, page, ax, ay)) {
                AtlasPage& p = atlas_.pages_[page];
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        p.pixels[static_cast<size_t>(ay + kPad + y) * FontAtlas::kPageSize + ax + kPad + x] =
                            alphaAt(x0 + x, y0 + y);
                // The padding is included: ay 5 and h 10 mark rows 5 up to, but not including, 17
                // for upload.
                p.dirtyMin = std::min(p.dirtyMin, ay);
                p.dirtyMax = std::max(p.dirtyMax, ay + h + 2 * kPad);
                const float size = FontAtlas::kPageSize;
                g.ink = true;
                g.page = page;
                // With minx -2 the surface begins two pixels left of the pen, so x0 0 gives left
                // -2. With minx 3 it begins at the pen, and x0 3 gives left 3.
                g.left = static_cast<float>(std::min(minx, 0) + x0);
                g.top = fromAscent - static_cast<float>(y0);
                g.width = static_cast<float>(w);
                g.height = static_cast<float>(h);
                g.uv0 = {static_cast<float>(ax + kPad) / size, static_cast<float>(ay + kPad) / size};
                g.uv1 = {static_cast<float>(ax + kPad + w) / size, static_cast<float>(ay + kPad + h) / size};
            }
            SDL_UnlockSurface(argb);
        }
        // A conversion makes a second surface; without one argb is s itself and must not be freed
        // twice.
        if (argb && argb != s) SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
    }
    return &(glyphs_[c] = g);
}

// Atlas -----------------------------------------------------------------------------------

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
    // Faces close their fonts, which has to happen before TTF_Quit. Left to member destruction it
    // would come after.
    faces_.clear();
    if (ttfStarted_) TTF_Quit();
}

std::string FontAtlas::DefaultFontFile(Style style) {
    const char* name = style == Style::Bold   ? "DejaVuSans-Bold.ttf"
                       : style == Style::Mono ? "DejaVuSansMono.ttf"
                                              : "DejaVuSans.ttf";
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/local/share/fonts"}) {
        // With an error_code an unreadable directory counts as no file instead of throwing.
        std::error_code ec;
        const auto path = std::filesystem::path(dir) / name;
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return {};
}

bool FontAtlas::Open(const std::string& regular, const std::string& bold, const std::string& mono,
                     std::string* error, const std::string& fallback) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    // Probe each file once so a missing font is reported up front, not on the first label.
    std::map<Style, std::string> files;
    // The pairs are copied into file, so an empty bold or mono name can be replaced by the regular
    // one. An empty regular name has nothing to fall back on and fails.
    for (auto [style, file] :
         {std::pair{Style::Regular, regular}, {Style::Bold, bold}, {Style::Mono, mono}}) {
        if (file.empty()) file = regular;
        TTF_Font* probe = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), 12);
        if (!probe) {
            if (error) *error = "cannot open font \"" + file + "\": " + TTF_GetError();
            return false;
        }
        TTF_CloseFont(probe);
        files[style] = file;
    }
    if (!fallback.empty()) {
        TTF_Font* probe = TTF_OpenFont(fallback.c_str(), 12);
        if (!probe) {
            if (error) *error = "cannot open font \"" + fallback + "\": " + TTF_GetError();
            return false;
        }
        TTF_CloseFont(probe);
    }
    // The state changes only from here on; the failing returns above leave the old files and faces
    // in place.
    faces_.clear();  // faces of the files before
    files_ = std::move(files);
    fallbackFile_ = fallback;
    Clear();
    return true;
}

FontAtlas::Style FontAtlas::StyleOf(const std::string& fontName) {
    std::string lower = fontName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Mono is tested first, so a name such as "Mono Bold" gives Mono.
    if (lower.find("mono") != std::string::npos) return Style::Mono;
    if (lower.find("bold") != std::string::npos) return Style::Bold;
    return Style::Regular;
}

FontFace* FontAtlas::Face(int pixelSize, Style style) {
    if (files_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_pair(pixelSize, style);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    // Open stores a file for each of the three styles, so this look-up finds one.
    TTF_Font* font = TTF_OpenFont(files_[style].c_str(), pixelSize);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A fallback that does not open at this size leaves the face without one rather than failing.
    TTF_Font* fallback = fallbackFile_.empty() ? nullptr : TTF_OpenFont(fallbackFile_.c_str(), pixelSize);
    if (fallback) TTF_SetFontHinting(fallback, TTF_HINTING_LIGHT);
    auto face = std::make_unique<FontFace>(*this, font, pixelSize, fallback);
    FontFace* raw = face.get();
    faces_.emplace(key, std::move(face));
    return raw;
}

Vec2 FontAtlas::WhiteUv() const {
    // The block's centre, 2 / 1024: linear filtering around it reads white texels only.
    const float c = (kWhite * 0.5f) / kPageSize;
    return {c, c};
}

// Packing moves to the new page, and the room left on the one before is given up.
void FontAtlas::AddPage() {
    AtlasPage p;
    p.pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
    for (int y = 0; y < kWhite; ++y)
        std::memset(p.pixels.data() + static_cast<size_t>(y) * kPageSize, 255, kWhite);
    p.dirtyMin = 0;
    p.dirtyMax = kPageSize;
    pages_.push_back(std::move(p));
    // The white block takes the start of the first shelf.
    shelfX_ = kWhite + kPad;
    shelfY_ = 0;
    shelfHeight_ = kWhite + kPad;
}

bool FontAtlas::Allocate(int w, int h, int& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    if (pages_.empty()) AddPage();
    // With shelfX_ at 1000 a picture 30 wide would end at 1030, so a new shelf starts below the
    // tallest picture of this one.
    if (shelfX_ + w > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kPageSize) {
        // Text drawn this frame may already point at every page, so a full atlas only
        // empties at the next frame; until then it grows past its budget.
        if (static_cast<int>(pages_.size()) >= kMaxPages) overflowed_ = true;
        AddPage();
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Faces stay open; just their glyphs go, because these point into the dropped pages. The raised
// generation tells the renderer that its textures are out of date.
void FontAtlas::Clear() {
    for (auto& [key, face] : faces_) face->glyphs_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    overflowed_ = false;
    ++generation_;
}

void FontAtlas::BeginFrame() {
    // A window dragged through many sizes leaves faces behind that nothing draws with any more.
    constexpr size_t kMaxFaces = 32;
    if (faces_.size() > kMaxFaces) {
        faces_.clear();
        // The pictures of the dropped faces still fill the pages; the flag makes the line below
        // reclaim them.
        overflowed_ = true;
    }
    if (overflowed_) Clear();
    // Plain shapes sample the white block, so page 0 exists even before any text.
    if (pages_.empty()) AddPage();
}

}  // namespace engine
