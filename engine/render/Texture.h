// Texture: pixels in memory (RGBA8 or single-channel R8), rows top-down. The GL backend
// uploads them on first use and again whenever the version changes. A texture either owns
// its pixels (writable: glyph atlases, generated pictures) or reads pixels owned elsewhere
// (a decoded picture that its sprites share), so a picture is not held twice. Shared
// pixels can come from a source asked on first use: a picture decoded only once drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA8, R8 };

class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    // RGBA8 pixels owned elsewhere, read-only; `shared` must hold width * height * 4 bytes.
    Texture(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> shared);
    // RGBA8 pixels owned elsewhere, read-only, fetched when first drawn; the source must
    // give width * height * 4 bytes. `release`, when given, frees them once uploaded (the
    // source gives them again if they are needed).
    using PixelSource = std::function<const std::vector<std::uint8_t>&()>;
    Texture(int width, int height, PixelSource source, std::function<void()> release = nullptr);
    // PNG/JPEG/TGA... through stb_image; nullptr (logged once per path) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // A 1x1 white texture, the stand-in for "no texture".
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // The texture's own pixels: empty for one that reads shared pixels.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The pixels to draw, owned or shared.
    const std::uint8_t* data() const {
        if (source_) return source_().data();
        return shared_ ? shared_->data() : pixels_.data();
    }
    // The renderer holds a copy of the pixels now: pixels from a source may be freed.
    void Uploaded() const {
        if (release_) release_();
    }
    // Call after changing pixels.
    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }
    bool filterLinear = true;
    std::string name;

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::shared_ptr<const std::vector<std::uint8_t>> shared_;
    PixelSource source_;
    std::function<void()> release_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
