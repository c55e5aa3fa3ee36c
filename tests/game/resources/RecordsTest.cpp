// Configuration records and tables: accessor rules, defaults, duplicate ids, real content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/resources/config/ConfigAward.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigColor.h"
#include "game/resources/config/ConfigCurve.h"
#include "game/resources/config/ConfigDev.h"
#include "game/resources/config/ConfigMaterial.h"
#include "game/resources/config/ConfigOther.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/resources/config/ConfigTime.h"
#include "game/resources/config/CurveRandomMove.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/resources/tables/LevelPathInfo.h"

namespace fs = std::filesystem;

namespace {

// Returns the managers and the record and table classes used below to their unread state. They
// hold their result in statics, so whatever one test loaded, or failed to load, would otherwise be
// served to the next. A record or table newly used by these tests needs its own line here;
// TrustingRecord is not on the list, so its test resets it by hand.
void ResetAll() {
    ConfigManager::Dispose();
    LoadManager::Dispose();
    LoadVo::ResetForTests();
    ConfigAward::ResetForTests();
    ConfigBuilding::ResetForTests();
    ConfigColor::ResetForTests();
    ConfigCurve::ResetForTests();
    CurveRandomMove::ResetForTests();
    ConfigDev::ResetForTests();
    ConfigMaterial::ResetForTests();
    ConfigOther::ResetForTests();
    ConfigSpeed::ResetForTests();
    ConfigTime::ResetForTests();
    LevelPathInfo::ResetForTests();
    GuideSummaryInfo::ResetForTests();
    Guide01Info::ResetForTests();
    HeadInfo::ResetForTests();
}

// A record whose reader trusts its data: the accessor's backstop must still give a record.
struct TrustingRecord : ConfigRecord<TrustingRecord> {
    static constexpr const char* kAssetName = "TrustingRecord";
    // at() throws on a missing key and get<int>() on a value that is not a number. The fields are
    // assigned in order, so a bad m_Second leaves m_First already overwritten.
    void Read(const nlohmann::json& j) {
        m_First = j.at("m_First").get<int>();
        m_Second = j.at("m_Second").get<int>();
    }
    // The defaults differ from the 5 the test supplies, which shows which fields were really read.
    int m_First = 1;
    int m_Second = 2;
};

// Gives each test an empty asset directory of its own and records that have not been read yet. The
// application is a member, so it exists before SetUp runs and outlives TearDown.
class Records : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, hence the removal on the next line.
        root = fs::temp_directory_path() / ("stoneridge-records-" + std::to_string(::getpid()));
        fs::remove_all(root);
        engine::AssetLoader::SetRoots({root.string()});
    }
    void TearDown() override {
        ResetAll();
        fs::remove_all(root);
    }
    // Writes a data asset and registers it under `id`.
    void Asset(const std::string& id, const std::string& json) {
        fs::create_directories(root / "DataAsset");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can load it. An existing file is truncated, which lets a test
        // write the same id again.
        std::ofstream(root / "DataAsset" / (id + ".json")) << json;
        // The catalogue text is a load mode line followed by one entry. The id also forms
        // loadPath, which leaves out the .json extension that the file on disk has.
        ConfigManager::Instance().ParseResources("{{LoadMode = Resources}}\n{{type = DataAsset},{id = " + id +
                                                 "},{path = /x},{loadPath = DataAsset/" + id +
                                                 "},{size = 1},{version = 0},{AssetBundleName = DataAsset},{atlas = }}");
        // Registers the last entry of the catalogue, which is the one just parsed.
        LoadManager::Add(ConfigManager::Instance().GetAllResourcesFormName().back());
    }
    fs::path root;
    engine::Application app{"Game"};
};

// The accessor remembers its first outcome, including a failed one. Anything that registers assets
// must therefore run before the first i() call, or the record stays null until it is reset.
TEST_F(Records, FirstAccessFixesTheResult) {
    EXPECT_EQ(ConfigTime::i(), nullptr);  // read before the asset is registered
    Asset("ConfigTime", R"({"m_ScoreDur": 3})");
    EXPECT_EQ(ConfigTime::i(), nullptr);  // and it stays none
    ConfigTime::ResetForTests();
    ASSERT_NE(ConfigTime::i(), nullptr);
    EXPECT_EQ(ConfigTime::i()->m_ScoreDur, 3.0f);
    EXPECT_EQ(ConfigTime::i(), ConfigTime::i());
}

TEST_F(Records, UnsetFieldsKeepTheConstructorDefaults) {
    Asset("configaward", "{}");  // a lower-case asset name satisfies the accessor
    // One field of the wrong type does not spoil the rest: Score is taken from the asset while
    // m_Side falls back to 2.
    Asset("ConfigBuilding", R"({"Score": [5, 10], "m_Side": "wrong type"})");
    Asset("ConfigDev", "{}");
    Asset("ConfigSpeed", "{}");
    Asset("ConfigTime", "{}");
    ASSERT_NE(ConfigAward::i(), nullptr);
    EXPECT_EQ(ConfigAward::i()->m_Gold, 50);
    EXPECT_EQ(ConfigBuilding::i()->m_Side, 2.0f);
    EXPECT_EQ(ConfigBuilding::i()->m_humanMax, 50);
    EXPECT_FLOAT_EQ(ConfigBuilding::i()->floor, 0.3f);
    EXPECT_EQ(ConfigBuilding::i()->Score, (std::vector<int>{5, 10}));
    EXPECT_EQ(ConfigDev::i()->EntryLevelId, 1);
    EXPECT_EQ(ConfigSpeed::i()->m_Human, 2.0f);
    EXPECT_EQ(ConfigTime::i()->m_ScoreDur, 1.0f);
}

TEST_F(Records, CurvesReadTheirKeysAndRefuseBadOnes) {
    Asset("ConfigCurve", R"({"m_normal": [{"time": 0, "value": 2}, {"time": 2, "value": 4}]})");
    ASSERT_NE(ConfigCurve::i(), nullptr);
    EXPECT_EQ(ConfigCurve::i()->m_normal.length(), 2u);
    // Time 5 lies past the last key at time 2, so the curve holds that key's value, 4.
    EXPECT_FLOAT_EQ(ConfigCurve::i()->m_normal.Evaluate(5.0f), 4.0f);
    // Both entries are bad in different ways: a key without a value, and a string where a list of
    // keys belongs. Each still takes its place in the list as an empty curve, so the indices of
    // later curves would not shift.
    Asset("CurveRandomMove", R"({"m_RandomMove": [[{"time": 0}], "nonsense"]})");
    // The capture has to start before the first i() call, because that is when the asset is read
    // and the complaints are logged.
    engine::Log::Capture capture;
    ASSERT_NE(CurveRandomMove::i(), nullptr);
    ASSERT_EQ(CurveRandomMove::i()->m_RandomMove.size(), 2u);
    EXPECT_EQ(CurveRandomMove::i()->m_RandomMove[0].length(), 0u);
    EXPECT_EQ(capture.Count("configuration curve m_RandomMove"), 2u);
}

// A key value of the wrong type is bad data like any other: the record still exists, the
// curve keeps its default and one line names the field.
TEST_F(Records, CurveKeysOfTheWrongTypeKeepTheDefault) {
    struct Case {
        const char* name;
        const char* key;
    };
    // Each case spoils a key in one way. The last shows that digits in quotes are not converted to
    // numbers.
    const Case cases[] = {
        {"time", R"({"time": "zero", "value": 1})"},
        {"value", R"({"time": 0, "value": [1]})"},
        {"inTangent", R"({"time": 0, "value": 1, "inTangent": "steep"})"},
        {"outTangent", R"({"time": 0, "value": 1, "outTangent": null})"},
        {"numberAsText", R"({"time": "0", "value": "1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a reset the second case would get the records cached by the first, and its own
        // assets would not be read.
        ResetAll();
        // A good key comes before the bad one, so the expected length of 0 shows that the whole
        // curve is dropped, not just the faulty key.
        Asset("ConfigCurve", std::string(R"({"m_normal": [{"time": 0, "value": 0}, )") + c.key + "]}");
        Asset("CurveRandomMove", std::string(R"({"m_RandomMove": [[{"time": 0, "value": 0}, {"time": 1, "value": 1}], [)") +
                                     c.key + "]]}");
        engine::Log::Capture capture;
        ASSERT_NE(ConfigCurve::i(), nullptr);
        EXPECT_EQ(ConfigCurve::i()->m_normal.length(), 0u);
        ASSERT_NE(CurveRandomMove::i(), nullptr);
        ASSERT_EQ(CurveRandomMove::i()->m_RandomMove.size(), 2u);  // the good curve is kept
        EXPECT_EQ(CurveRandomMove::i()->m_RandomMove[0].length(), 2u);
        EXPECT_EQ(CurveRandomMove::i()->m_RandomMove[1].length(), 0u);
        // One line per bad curve; the good curve beside it in the list adds none.
        EXPECT_EQ(capture.Count("configuration curve m_normal"), 1u);
        EXPECT_EQ(capture.Count("configuration curve m_RandomMove"), 1u);
    }
    // A reader that throws on a value leaves the record with what it read before.
    ResetAll();
    TrustingRecord::ResetForTests();
    // The reader stores 5, then throws on "six". The accessor catches that, logs one line naming
    // the record and still hands out the object, with m_Second at its default 2.
    Asset("TrustingRecord", R"({"m_First": 5, "m_Second": "six"})");
    {
        // The inner scope ends this capture before the next one begins.
        engine::Log::Capture capture;
        ASSERT_NE(TrustingRecord::i(), nullptr);
        EXPECT_EQ(TrustingRecord::i()->m_First, 5);
        EXPECT_EQ(TrustingRecord::i()->m_Second, 2);
        EXPECT_EQ(capture.Count("configuration record \"TrustingRecord\""), 1u);
        // ResetAll does not cover this record, so its static is cleared here.
        TrustingRecord::ResetForTests();
    }
    // A list that is not a list is named too, and leaves the default.
    ResetAll();
    Asset("CurveRandomMove", R"({"m_RandomMove": {"time": 0}})");
    engine::Log::Capture capture;
    ASSERT_NE(CurveRandomMove::i(), nullptr);
    EXPECT_TRUE(CurveRandomMove::i()->m_RandomMove.empty());
    EXPECT_EQ(capture.Count("configuration curve m_RandomMove"), 1u);
}

// A repeated id replaces the row's content but not its position: 5, 2, 5 gives two rows in the
// order 5, 2, and row 5 carries the later m_excel of 9. Lookup by id and the sheet listing agree
// on this.
TEST_F(Records, DuplicateTableIdsKeepTheFirstPlace) {
    Asset("GuideSummary", R"({"m_sheet1": [{"m_Id": 5, "m_excel": 1}, {"m_Id": 2, "m_excel": 7},
                                            {"m_Id": 5, "m_excel": 9}]})");
    ASSERT_NE(GuideSummaryInfo::GetInfoById(5), nullptr);
    EXPECT_EQ(GuideSummaryInfo::GetInfoById(5)->m_excel, 9);
    // Sheets count from 1. Index 0 is an empty placeholder, as the checks below confirm.
    const auto rows = GuideSummaryInfo::GetAllInfo(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_Id, 5);
    EXPECT_EQ(rows[0].m_excel, 9);
    EXPECT_EQ(rows[1].m_Id, 2);
    EXPECT_TRUE(GuideSummaryInfo::GetAllInfo(0).empty());
    EXPECT_TRUE(GuideSummaryInfo::GetDic(0).empty());
    EXPECT_TRUE(GuideSummaryInfo::GetDic(2).empty());  // beyond the sheets: empty, never a crash
    EXPECT_EQ(GuideSummaryInfo::GetInfoById(404), nullptr);
}

// Reads the real game content instead of written samples, so an edit to that content can fail this
// test without any change in code.
TEST_F(Records, TheShippedContentCarriesEveryRecordAndTable) {
    engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
    // The catalogue must be loaded before AddAllAsset can register its entries, and both must come
    // before the first i(), which would otherwise fix a null result.
    ConfigManager::Instance().InitConfigManager();
    LoadManager::AddAllAsset();
    ASSERT_NE(ConfigAward::i(), nullptr);
    ASSERT_NE(ConfigBuilding::i(), nullptr);
    ASSERT_NE(ConfigColor::i(), nullptr);
    ASSERT_NE(ConfigDev::i(), nullptr);
    ASSERT_NE(ConfigMaterial::i(), nullptr);
    ASSERT_NE(ConfigOther::i(), nullptr);
    ASSERT_NE(ConfigSpeed::i(), nullptr);
    ASSERT_NE(ConfigTime::i(), nullptr);
    ASSERT_NE(ConfigCurve::i(), nullptr);
    ASSERT_NE(CurveRandomMove::i(), nullptr);
    EXPECT_FLOAT_EQ(ConfigCurve::i()->m_normal.Evaluate(1.0f), 1.0f);
    EXPECT_GE(CurveRandomMove::i()->m_RandomMove.size(), 2u);
    // Every random-move curve has to run from 0 at time 0 to 1 at time 1; between those ends its
    // shape is free.
    for (const auto& curve : CurveRandomMove::i()->m_RandomMove) {
        EXPECT_NEAR(curve.Evaluate(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-5f);
    }
    EXPECT_FALSE(ConfigDev::i()->isLog);  // release values
    EXPECT_FALSE(ConfigDev::i()->IsClear);
    // Every per-team list covers the same teams, and materials resolve.
    const std::size_t teams = ConfigColor::i()->m_Buildings.size();
    EXPECT_GE(teams, 3u);
    EXPECT_EQ(ConfigMaterial::i()->m_Buildings.size(), teams);
    EXPECT_EQ(ConfigBuilding::i()->m_XiaoBingName.size(), teams);
    for (const auto& m : ConfigMaterial::i()->m_FinishLink) EXPECT_NE(m, nullptr);
    EXPECT_EQ(ConfigMaterial::i()->m_Link.size(), 2u);
    // Score must be in ascending order; equal neighbours pass.
    EXPECT_TRUE(std::is_sorted(ConfigBuilding::i()->Score.begin(), ConfigBuilding::i()->Score.end()));
    ASSERT_NE(LevelPathInfo::GetInfoById(1), nullptr);
    EXPECT_EQ(LevelPathInfo::GetInfoById(1)->m_Path, "Level_1.asset");
    ASSERT_NE(GuideSummaryInfo::GetInfoById(1), nullptr);
    // The m_excel value of a summary row is the sheet number to look up in Guide01Info, so the two
    // tables have to be edited together.
    EXPECT_FALSE(Guide01Info::GetAllInfo(GuideSummaryInfo::GetInfoById(1)->m_excel).empty());
    for (int sheet = 1; sheet <= 4; ++sheet) EXPECT_FALSE(HeadInfo::GetAllInfo(sheet).empty()) << sheet;
    EXPECT_EQ(HeadInfo::GetAllInfo(4).front().m_type, "Map");
    // The first head of sheet 1 must name the same template as ConfigOther.
    EXPECT_EQ(HeadInfo::GetAllInfo(1).front().m_template, ConfigOther::i()->m_Modle);
}

}  // namespace
