// Texture: pixels in memory (RGBA8 or single-channel R8), rows top-down. The GL backend
// uploads them on first use and again whenever the version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA8, R8 };

class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    // PNG/JPEG/TGA... through stb_image; nullptr (logged once per path) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // A 1x1 white texture, the stand-in for "no texture".
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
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
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
