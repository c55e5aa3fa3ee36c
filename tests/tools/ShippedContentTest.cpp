// The content this repository ships, loaded the way the game loads it: through the
// content folder and the catalogue folder the build step wrote.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"

namespace engine {
namespace {

// The resources this repository ships, through the roots the build set up.
TEST(ShippedContent, CatalogueAndStarterAssetsLoad) {
    AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
    auto catalogue = AssetLoader::LoadText("Resources");
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->text().starts_with("{{LoadMode = Resources}}\n")) << catalogue->text();
    EXPECT_TRUE(AssetLoader::LoadText("ResourcesFolder"));
    auto dev = AssetLoader::LoadData("DataAsset/Config/ConfigDev");
    ASSERT_TRUE(dev);
    // A release build ships with every developer switch off.
    for (const char* key : {"isEntryLevel", "IsClear", "IsShowFPS", "isLog", "isAdButton", "IsShowTest"})
        EXPECT_EQ(dev->root().at(key), false) << key;
    EXPECT_EQ(dev->root().at("EntryLevelId"), 1);
    EXPECT_TRUE(AssetLoader::LoadMaterial("Materials/UI_Gray"));
    auto white = AssetLoader::LoadSprite("Sprite/Color_white");
    ASSERT_TRUE(white);
    EXPECT_EQ(white->rect(), glm::vec4(0, 0, 4, 4));
    EXPECT_EQ(white->picture()->At(3, 3)[0], 255);
    AssetLoader::SetRoots({});
}

}  // namespace
}  // namespace engine
