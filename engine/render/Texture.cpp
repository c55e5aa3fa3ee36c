// Texture memory and image loading (stb_image comes as a Debian shared library).
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <atomic>
#include <cstring>
#include <set>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Builds textures that own zeroed pixels, keep a shared buffer, or hold a callback giving pixels
// on demand. Each constructor here takes a fresh id from this atomic counter, starting at 1. Load
// and White use the owning form and fill its pixels afterwards.
std::atomic<std::uint64_t> g_nextId{1};
}

Texture::Texture(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format), id_(g_nextId++) {
    // Widened before multiplying, so a large picture does not overflow int. A 2 x 3 texture takes
    // 24 bytes as RGBA8 and 6 as R8.
    pixels_.assign(static_cast<std::size_t>(width) * height * (format == TextureFormat::RGBA8 ? 4 : 1), 0);
}

Texture::Texture(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> shared)
    : width_(width), height_(height), format_(TextureFormat::RGBA8), shared_(std::move(shared)), id_(g_nextId++) {
    SR_ASSERT(shared_ && shared_->size() == static_cast<std::size_t>(width) * height * 4,
              "a shared texture needs width * height * 4 bytes");
}

Texture::Texture(int width, int height, PixelSource source, std::function<void()> release)
    : width_(width),
      height_(height),
      format_(TextureFormat::RGBA8),
      source_(std::move(source)),
      release_(std::move(release)),
      id_(g_nextId++) {
    SR_ASSERT(bool(source_), "a texture with a pixel source needs one");
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand every picture to RGBA, which the copy below relies on; n
    // receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        static std::set<std::string> reported;
        if (reported.insert(path).second)
            Log::Warning("missing image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, TextureFormat::RGBA8);
    // No MarkChanged is needed: nobody else has seen this texture yet.
    std::memcpy(texture->pixels().data(), data, static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    texture->name = path;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    // Built on the first call, then shared by all callers.
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, TextureFormat::RGBA8);
        std::memset(t->pixels().data(), 255, 4);
        t->name = "white";
        return t;
    }();
    return white;
}

}  // namespace engine
