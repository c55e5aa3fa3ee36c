// A table made by the table tooling, end to end: the build writes a workbook of every
// column type, stoneridge_tables makes its asset and row class, this test compiles that
// class and reads the asset through the game's loader and DataTable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AllTypesInfo.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"

namespace fs = std::filesystem;

namespace {

class GeneratedTable : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        root_ = fs::temp_directory_path() / ("stoneridge-generated-table-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "DataAsset");
        fs::copy_file(fs::path(GENERATED_TABLES) / "AllTypes.json", root_ / "DataAsset" / "AllTypes.json");
        engine::AssetLoader::SetRoots({root_.string()});
        ConfigManager::Instance().ParseResources(
            "{{LoadMode = Resources}}\n{{type = DataAsset},{id = AllTypes},{path = /x},{loadPath = DataAsset/AllTypes},"
            "{size = 1},{version = 0},{AssetBundleName = DataAsset},{atlas = }}");
        LoadManager::Add(ConfigManager::Instance().GetAllResourcesFormName().back());
    }
    void TearDown() override {
        Reset();
        fs::remove_all(root_);
    }
    static void Reset() {
        ConfigManager::Dispose();
        LoadManager::Dispose();
        LoadVo::ResetForTests();
        AllTypesInfo::ResetForTests();
    }
    fs::path root_;
    engine::Application app_{"Game"};
};

TEST_F(GeneratedTable, TheRowClassReadsEveryColumnTypeOfTheAssetMadeWithIt) {
    engine::Log::Capture log;
    AllTypesInfo::Reslove();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;  // every field present and of its type
    ASSERT_EQ(AllTypesInfo::ListDic.size(), 4u);                     // the placeholder and three sheets
    EXPECT_TRUE(AllTypesInfo::GetDic(0).empty());
    EXPECT_EQ(AllTypesInfo::kSheets, 3);

    const AllTypesInfo* row = AllTypesInfo::GetInfoById(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_name, "knight");
    EXPECT_FLOAT_EQ(row->m_price, 2.5f);
    EXPECT_TRUE(row->m_on);
    EXPECT_EQ(row->m_v2, glm::vec2(1, 2));
    EXPECT_EQ(row->m_v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(row->m_v4, glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(row->m_ints, (std::vector<int>{4, 5}));
    EXPECT_EQ(row->m_floats, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(row->m_texts, (std::vector<std::string>{"a", "b,c", "d"}));
    EXPECT_EQ(row->m_flags, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(row->m_v2s, (std::vector<glm::vec2>{{1, 2}, {3, 0}}));
    EXPECT_EQ(row->m_v3s, (std::vector<glm::vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(row->m_v4s, (std::vector<glm::vec4>{{1, 2, 3, 4}, {5, 0, 0, 0}}));

    // The later of two rows with one id, in the first one's place.
    const auto first = AllTypesInfo::GetAllInfo(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].m_Id, 5);
    EXPECT_EQ(first[1].m_name, "second five");
    EXPECT_FLOAT_EQ(first[1].m_price, 0.1f);

    // Empty cells: each type's zero, an empty list for the lists.
    const auto second = AllTypesInfo::GetAllInfo(2);
    ASSERT_EQ(second.size(), 1u);
    const AllTypesInfo& empty = second[0];
    EXPECT_EQ(empty.m_Id, 2);
    EXPECT_EQ(empty.m_name, "");
    EXPECT_EQ(empty.m_price, 0.0f);
    EXPECT_FALSE(empty.m_on);
    EXPECT_EQ(empty.m_v3, glm::vec3(0));
    EXPECT_TRUE(empty.m_texts.empty());
    EXPECT_TRUE(empty.m_v4s.empty());
    EXPECT_TRUE(AllTypesInfo::GetAllInfo(3).empty());

    // The asset class lists one row list per sheet.
    AllTypes asset;
    asset.m_sheet3 = AllTypesInfo::GetAllInfo(3);
    EXPECT_TRUE(asset.m_sheet1.empty());
}

}  // namespace
