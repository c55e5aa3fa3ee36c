// Picture: decoded pixels of an image file, 8-bit RGBA, rows from the top of the picture
// down (file order). A plain value: the renderer uploads it (flipping rows for GL).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // The pixel at column x, row y counted from the top.
    const std::uint8_t* At(int x, int y) const { return rgba.data() + (std::size_t(y) * width + x) * 4; }
};

}  // namespace engine
