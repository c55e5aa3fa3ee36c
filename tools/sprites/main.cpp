// stoneridge_sprites: paints the game's pictures into a folder (the repository keeps
// them in content/Resources/Sprite). With --sheet, also writes one picture of them all,
// enlarged over a checkerboard, for looking at them.
// Usage: stoneridge_sprites <folder> [--sheet <file.png>]
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sprites/SpriteSets.h"

namespace {

bool WriteSheet(const std::string& file) {
    const int scale = 3, pad = 12, width = 1100;
    struct Place {
        const tools::SpriteRecipe* recipe;
        int x, y;
    };
    std::vector<Place> places;
    int x = pad, y = pad, row = 0;
    for (const tools::SpriteRecipe& r : tools::SpriteSets::All()) {
        // Pictures are enlarged three times but held to 1076 pixels, the sheet less its margins;
        // the height follows in proportion.
        const int w = std::min(r.width * scale, width - 2 * pad), h = r.height * w / r.width;
        // A new row starts below the tallest picture of the last one. Pictures 64 wide take 204
        // pixels each with padding, so five fit.
        if (x + w + pad > width) x = pad, y += row + pad, row = 0;
        // The pointer stays good because All() returns a list that is kept.
        places.push_back({&r, x, y});
        x += w + pad;
        row = std::max(row, h);
    }
    const int height = y + row + pad;
    std::vector<std::uint8_t> sheet(std::size_t(width) * height * 4);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            // Squares of 16 pixels alternate between two greys, so transparent parts can be told
            // from painted ones.
            const std::uint8_t v = ((i / 16 + j / 16) % 2) ? 150 : 110;
            std::uint8_t* d = &sheet[(std::size_t(j) * width + i) * 4];
            d[0] = d[1] = d[2] = v, d[3] = 255;
        }
    for (const Place& p : places) {
        const auto rgba = tools::SpriteSets::Paint(*p.recipe);
        // The size must be computed as in the layout above, or a picture would spill out of its
        // place.
        const int w = std::min(p.recipe->width * scale, width - 2 * pad),
                  h = p.recipe->height * w / p.recipe->width;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Nearest pixel: at three times the size, i from 0 to 2 reads source column 0. As
                // i stays below w, sx stays below the width.
                const int sx = i * p.recipe->width / w, sy = j * p.recipe->height / h;
                const std::uint8_t* s = &rgba[(std::size_t(sy) * p.recipe->width + sx) * 4];
                std::uint8_t* d = &sheet[(std::size_t(p.y + j) * width + p.x + i) * 4];
                // Only the three colours are blended, by the source's alpha; the sheet itself
                // stays opaque.
                for (int c = 0; c < 3; ++c)
                    d[c] = std::uint8_t((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
            }
    }
    return stbi_write_png(file.c_str(), width, height, 4, sheet.data(), width * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong arguments return 2, and a failed write returns 1, so a calling script can tell them
    // apart.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
        std::fprintf(stderr, "usage: %s <folder> [--sheet <file.png>]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With an error code this call reports instead of throwing; a folder that cannot be made shows
    // up as the first picture failing to write.
    std::filesystem::create_directories(folder, ec);
    for (const tools::SpriteRecipe& recipe : tools::SpriteSets::All()) {
        const auto rgba = tools::SpriteSets::Paint(recipe);
        const std::string file = (folder / (recipe.name + ".png")).string();
        if (!stbi_write_png(file.c_str(), recipe.width, recipe.height, 4, rgba.data(),
                            recipe.width * 4)) {
            std::fprintf(stderr, "stoneridge_sprites: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    // The sheet comes last, so it is tried only after all the single pictures are written.
    if (argc == 4 && !WriteSheet(argv[3])) {
        std::fprintf(stderr, "stoneridge_sprites: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
