// FreeType faces, fontconfig look-up and the shelf-packed glyph atlas.
#include "engine/ui/Font.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The atlas starts small and doubles when full, up to the largest; a full largest atlas is
// cleared. Most screens' glyphs fit the first size, which keeps a megabyte in memory
// and another in the GL driver instead of four each.
constexpr int kFirstAtlasSize = 1024;
// Upper limit for GrowAtlas. Starting from 1024 one doubling reaches it, and after that a full
// atlas is cleared instead.
constexpr int kAtlasSize = 2048;

// The static's initialiser runs on the first call only, so FreeType starts once, when the first
// font is loaded, and every face shares that library.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType failed to start");
        return l;
    }();
    return lib;
}

FT_Face F(void* f) { return static_cast<FT_Face>(f); }

// Keyed by the whole message, so the same failure repeated on later loads logs one line while a
// different path or pattern still gets its own.
void ReportOnce(const std::string& what) {
    static std::set<std::string> reported;
    if (reported.insert(what).second) Log::Warning(what);
}

}  // namespace

Font::~Font() {
    if (face_) FT_Done_Face(F(face_));
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    // Weak pointers let a font and its atlas go when the last user drops them; the next Load finds
    // the slot expired and opens the file again. A failed load leaves the slot empty, so it is
    // retried on each call.
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    auto& slot = cache[{path, faceIndex}];
    if (auto existing = slot.lock()) return existing;
    FT_Library lib = Library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), faceIndex, &face) != 0) {
        ReportOnce("missing font " + path);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->face_ = face;
    font->path_ = path;
    font->atlasSize_ = kFirstAtlasSize;
    font->atlas_ = std::make_shared<Texture>(kFirstAtlasSize, kFirstAtlasSize, TextureFormat::R8);
    font->atlas_->name = "glyphs " + path;
    slot = font;
    return font;
}

#ifdef __EMSCRIPTEN__
// A page has no fontconfig to ask: the web build packs one face, subset to the characters
// the game's texts use (scripts/web/subset-font.py), at this path of its content.
std::shared_ptr<Font> Font::Find(const std::string& /*pattern*/) { return Load("/fonts/ui.ttf"); }
#else
std::shared_ptr<Font> Font::Find(const std::string& pattern) {
    if (!FcInit()) {
        ReportOnce("fontconfig failed to start");
        return nullptr;
    }
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) {
        ReportOnce("bad font pattern " + pattern);
        return nullptr;
    }
    // The configuration's substitutions and the defaults have to be filled in before FcFontMatch,
    // which then picks the closest installed font rather than demanding an exact match.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    std::string file;
    int index = 0;
    if (match) {
        FcChar8* f = nullptr;
        // The string belongs to the match pattern, so it is copied into file before that pattern
        // is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<const char*>(f);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternDestroy(match);
    }
    if (file.empty()) {
        ReportOnce("missing font: nothing matches " + pattern);
        return nullptr;
    }
    return Load(file, index);
}
#endif

std::shared_ptr<Font> Font::Default() {
    // The result of the first search is kept for the whole run, a nullptr included, and this
    // static keeps the default font alive.
    static std::shared_ptr<Font> font = Find("sans-serif:lang=zh-cn");
    return font;
}

// The face holds one pixel size at a time, shared by metrics and glyph rendering, so both call
// this before reading from it. A width of 0 tells FreeType to use the height for both.
void Font::SetSize(int px) {
    if (px == currentSize_) return;
    FT_Set_Pixel_Sizes(F(face_), 0, static_cast<FT_UInt>(px));
    currentSize_ = px;
}

const Font::Metrics& Font::MetricsFor(int px) {
    auto it = metrics_.find(px);
    if (it != metrics_.end()) return it->second;
    SetSize(px);
    const FT_Size_Metrics& m = F(face_)->size->metrics;
    // FreeType gives these in 1/64 pixel: a height of 1216 becomes 19 pixels.
    return metrics_[px] = Metrics{float(m.height) / 64.0f, float(m.ascender) / 64.0f};
}

float Font::LineHeight(int px) { return MetricsFor(px).lineHeight; }
float Font::Ascender(int px) { return MetricsFor(px).ascender; }

void Font::ClearAtlas() {
    // Zeroed so that the one-texel gaps between newly packed glyphs hold no remains of old ones.
    std::fill(atlas_->pixels().begin(), atlas_->pixels().end(), 0);
    glyphs_.clear();
    shelf_ = {1, 1};
    shelfHeight_ = 0;
    // Layouts built before this hold coordinates whose texels will be reused; the new number is
    // how their owners find out.
    ++generation_;
    atlas_->MarkChanged();
    Log::Info("glyph atlas full: cleared " + path_);
}

bool Font::GrowAtlas() {
    if (atlasSize_ >= kAtlasSize) return false;
    // A new texture rather than the old one resized: draw commands made earlier in the
    // frame keep the texture their coordinates belong to.
    atlasSize_ *= 2;
    auto grown = std::make_shared<Texture>(atlasSize_, atlasSize_, TextureFormat::R8);
    grown->name = atlas_->name;
    atlas_ = std::move(grown);
    // The stored coordinates were divided by the old atlas size and the new texture is blank, so
    // each glyph must be rendered again on its next use.
    glyphs_.clear();
    shelf_ = {1, 1};
    shelfHeight_ = 0;
    ++generation_;
    Log::Info("glyph atlas grown to " + std::to_string(atlasSize_) + ": " + path_);
    return true;
}

// Fills shelves left to right, keeping one texel free around each glyph. In a 1024 atlas a 20 x 30
// glyph at (1, 1) moves the next to x = 22; once x passes 1003 a new shelf opens at y = 1 + 30 + 1
// = 32. A false return may already have moved to a new shelf, which growing or clearing resets.
bool Font::Pack(int w, int h, glm::ivec2& at) {
    if (w + 2 > atlasSize_ || h + 2 > atlasSize_) return false;
    if (shelf_.x + w + 1 > atlasSize_) {
        shelf_ = {1, shelf_.y + shelfHeight_ + 1};
        shelfHeight_ = 0;
    }
    if (shelf_.y + h + 1 > atlasSize_) return false;
    at = shelf_;
    shelf_.x += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Glyph& Font::GetGlyph(char32_t cp, int px) {
    px = std::clamp(px, 1, 512);
    // Size in the high half, code point in the low: 'A' (0x41) at 32 pixels gives 0x2000000041.
    const std::uint64_t key = (std::uint64_t(px) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    SetSize(px);
    if (FT_Load_Char(F(face_), cp, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = F(face_)->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = float(slot->advance.x) / 64.0f;
        g.bearing = {slot->bitmap_left, slot->bitmap_top};
        g.size = {int(bm.width), int(bm.rows)};
        glm::ivec2 at{0};
        if (g.size.x > 0 && g.size.y > 0) {
            // Tries the current atlas, then a grown one, then a cleared one. A glyph too big even
            // for that gets size 0: nothing to draw, but its advance still moves the pen.
            while (!Pack(g.size.x, g.size.y, at)) {
                if (GrowAtlas()) continue;
                ClearAtlas();
                if (!Pack(g.size.x, g.size.y, at)) g.size = {0, 0};
                break;
            }
            if (g.size.x > 0) {
                // Fetched only after packing, since GrowAtlas may have replaced the texture and
                // changed atlasSize_.
                auto& pixels = atlas_->pixels();
                for (int y = 0; y < g.size.y; ++y)
                    std::memcpy(&pixels[std::size_t(at.y + y) * atlasSize_ + at.x], bm.buffer + y * bm.pitch, g.size.x);
                atlas_->MarkChanged();
                g.uvMin = glm::vec2(at) / float(atlasSize_);
                g.uvMax = glm::vec2(at + g.size) / float(atlasSize_);
            }
        }
    }
    // A character that failed to load is stored too, empty and with no advance, so it isn't tried
    // on every call. The returned reference lasts until the atlas is next grown or cleared, which
    // a later GetGlyph can cause.
    return glyphs_[key] = g;
}

}  // namespace engine
