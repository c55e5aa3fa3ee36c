// PNG encoding through the system's stb library. The picture is encoded into memory and
// written here, because stb's own file writer ignores write errors (a full disk answered
// as success).
#include "engine/render/Screenshot.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Expected<void> WritePng(const std::string& path, const Image8& image) {
    if (image.width <= 0 || image.height <= 0) return Fail("cannot write " + path + ": empty image");
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(&Append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return Fail("cannot encode " + path + " as PNG");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail("cannot write " + path + ": " + std::strerror(errno));
    // Buffered writes report a full device only when flushed, so the close is checked too.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    int error = written ? 0 : errno;
    if (std::fclose(file) != 0 && written) error = errno;
    // What was written stays: the path may name a device or a file that is not ours
    // to remove.
    if (!written || error != 0) return Fail("cannot write " + path + ": " + std::strerror(error ? error : EIO));
    return {};
}

Expected<Image8> ReadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        return Fail("cannot read " + path + (why ? std::string(": ") + why : std::string()));
    }
    Image8 image;
    image.width = w;
    image.height = h;
    image.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace engine
