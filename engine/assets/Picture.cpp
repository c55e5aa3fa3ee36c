// Deferred decoding of pictures.
#include "engine/assets/Picture.h"

#include <stb_image.h>

#include "engine/core/Log.h"

namespace engine {

const std::vector<std::uint8_t>& Picture::Pixels() const {
    if (file.empty()) return rgba;
    // Emptying `file` before decoding means a failure is neither retried nor logged again until
    // Release() puts the path back.
    const std::string path = std::move(file);
    file.clear();
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    // At() indexes by the stored width and height, so a decoded image of another size is rejected;
    // 2 by 2 pixels need 16 bytes.
    const std::size_t bytes = std::size_t(width) * height * 4;
    if (pixels && w == width && h == height) {
        rgba.assign(pixels, pixels + bytes);
    } else {
        const char* reason = pixels ? "its size changed" : stbi_failure_reason();
        Log::Error("the picture " + path + " cannot be decoded (" + (reason ? reason : "unknown format") +
                   "); it shows as transparent");
        rgba.assign(bytes, 0);
    }
    if (pixels) stbi_image_free(pixels);
    return rgba;
}

void Picture::Release() const {
    if (origin.empty() || !file.empty()) return;
    // clear() would keep the capacity; swapping with an empty vector gives the memory back.
    std::vector<std::uint8_t>().swap(rgba);
    file = origin;
}

}  // namespace engine
