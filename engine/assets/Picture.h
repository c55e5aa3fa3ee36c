// Picture: decoded pixels of an image file, 8-bit RGBA, rows from the top of the picture
// down (file order). A plain value: the renderer uploads it (flipping rows for GL). One
// loaded for the game knows its size from the file's header and decodes its pixels when
// they are first asked for: a game without a window (and a menu that never shows a
// picture) neither spends the time nor holds the memory; once the GPU holds them, they
// can be freed again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes; empty until Pixels() decodes a picture that has a `file`.
    mutable std::vector<std::uint8_t> rgba;
    // The image file whose pixels are still to be decoded, or empty.
    mutable std::string file;
    // The image file it was read from, when its pixels can be decoded again; empty for
    // pictures decoded at once or made in memory.
    std::string origin;

    // The pixels, decoding them now if they were left for later. A file that no longer
    // decodes is logged once and reads as transparent.
    const std::vector<std::uint8_t>& Pixels() const;
    // Frees the pixels of a picture read from a file (the GPU holds them); the next
    // Pixels() decodes them again. Others keep theirs.
    void Release() const;
    // The pixel at column x, row y counted from the top.
    const std::uint8_t* At(int x, int y) const { return Pixels().data() + (std::size_t(y) * width + x) * 4; }
};

}  // namespace engine
