// The game's pictures in the content folder are what their recipes paint: a recipe
// changed without running stoneridge_sprites (or a picture edited by hand) fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/Screenshot.h"
#include "tools/sprites/SpriteSets.h"

namespace {

TEST(BattleSprites, CommittedPicturesMatchTheirRecipes) {
    const std::filesystem::path folder = std::filesystem::path(STONERIDGE_RESOURCE_ROOT) / "Sprite";
    std::set<std::string> names;
    for (const tools::SpriteRecipe& recipe : tools::SpriteSets::All()) {
        EXPECT_TRUE(names.insert(recipe.name).second) << "two recipes named " << recipe.name;
        auto read = engine::ReadPng((folder / (recipe.name + ".png")).string());
        ASSERT_TRUE(read) << recipe.name << ": " << read.error() << " (run stoneridge_sprites content/Resources/Sprite)";
        const engine::Image8& committed = *read;
        ASSERT_EQ(committed.width, recipe.width) << recipe.name;
        ASSERT_EQ(committed.height, recipe.height) << recipe.name;
        const auto painted = tools::SpriteSets::Paint(recipe);
        ASSERT_EQ(painted.size(), committed.rgba.size()) << recipe.name;
        // Optimisation levels may round a float differently: one step either way is the
        // same picture.
        int worst = 0;
        for (std::size_t i = 0; i < painted.size(); ++i)
            worst = std::max(worst, std::abs(int(painted[i]) - int(committed.rgba[i])));
        EXPECT_LE(worst, 1) << recipe.name << " differs from its recipe (run stoneridge_sprites)";
    }
    // Every picture of the folder is painted by a recipe, but the plain white square.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".png" && stem != "Color_white") {
            EXPECT_TRUE(names.count(stem)) << entry.path().filename() << " has no recipe";
        }
    }
}

TEST(BattleSprites, ShapesCoverTheirInsideAndSmoothTheirEdge) {
    tools::SpritePainter p(20, 20);
    p.Fill(tools::SpritePainter::Circle({10.5f, 10.5f}, 6),
           {1, 0, 0, 1});  // pixel (16, 10) on the edge
    const auto rgba = p.Rgba();
    auto alpha = [&](int x, int y) { return rgba[(std::size_t(y) * 20 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(10, 10), 255);             // inside
    EXPECT_EQ(alpha(1, 1), 0);                 // outside
    EXPECT_GT(alpha(16, 10), 0);               // the edge pixel is partly covered ...
    EXPECT_LT(alpha(16, 10), 255);             // ... not hard
    EXPECT_EQ(rgba[(10 * 20 + 10) * 4], 255);  // red
    // Transparent pixels stay white so filtered edges do not darken.
    EXPECT_EQ(rgba[0], 255);
}

}  // namespace
