// Font: a FreeType face with a glyph atlas (one R8 texture shared by every size).
// Faces are found through fontconfig; the default face is the CJK sans-serif the system
// has (fonts-wqy-microhei on Debian), so Chinese and Latin text both render.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    glm::vec2 uvMin{0.0f};  // top-left texel of the glyph's box
    glm::vec2 uvMax{0.0f};
    glm::ivec2 size{0};     // bitmap size in pixels
    glm::ivec2 bearing{0};  // from the pen to the bitmap's top-left (y up)
    float advance = 0.0f;
};

class Font {
public:
    ~Font();
    // The CJK-capable sans-serif face; nullptr when fontconfig finds none (logged once).
    static std::shared_ptr<Font> Default();
    // A face matching a fontconfig pattern ("sans-serif:lang=zh-cn", "DejaVu Sans").
    static std::shared_ptr<Font> Find(const std::string& pattern);
    // A face from a file; .ttc collections need the face index. nullptr on failure
    // (logged once per file).
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);

    // The glyph at a pixel size, rendered into the atlas on first use.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // Changes when the atlas was cleared or grown; cached layouts must be rebuilt.
    std::uint64_t generation() const { return generation_; }
    const std::string& path() const { return path_; }

private:
    Font() = default;
    struct Metrics {
        float lineHeight, ascender;
    };
    void SetSize(int pixelSize);
    const Metrics& MetricsFor(int pixelSize);
    bool Pack(int w, int h, glm::ivec2& at);
    // Doubles the atlas (a new texture, every glyph to be rendered again); false at the
    // largest size.
    bool GrowAtlas();
    void ClearAtlas();

    void* face_ = nullptr;  // FT_Face
    std::string path_;
    std::shared_ptr<Texture> atlas_;
    int atlasSize_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
    int currentSize_ = 0;
    glm::ivec2 shelf_{1, 1};
    int shelfHeight_ = 0;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
