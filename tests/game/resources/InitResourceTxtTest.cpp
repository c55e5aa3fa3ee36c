// The plain catalogue view: ids as written, the settings line included, direct loads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "game/resources/InitResourceTxt.h"

namespace fs = std::filesystem;

namespace {

// Runs the InitResourceTxt view against a throwaway asset tree in the temp directory, with one
// good text file, one good JSON file and one broken JSON file. A test fills the catalogue either
// by writing Resources.txt under that root or by handing the lines to Parse, then asks for entries
// and assets by id. The asset roots and the view's singleton are shared by the whole process, so
// both are reset around each test. A Resources.txt must be on disk before the test first asks the
// view for its entries.
class InitResourceTxtTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        root = fs::temp_directory_path() / ("stoneridge-initres-" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("TextAsset/Note.txt", "hello");
        Write("DataAsset/Thing.json", R"({"a": 1})");
        // The JSON stops after the key, so loading Broken fails on its content, not on a missing
        // file.
        Write("DataAsset/Broken.json", R"({"a": )");
        engine::AssetLoader::SetRoots({root.string()});
        InitResourceTxt::Dispose();
    }
    void TearDown() override {
        InitResourceTxt::Dispose();
        engine::AssetLoader::SetRoots({});
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& content) {
        fs::create_directories((root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before a loader opens the file.
        std::ofstream(root / rel, std::ios::binary) << content;
    }
    fs::path root;
};

TEST_F(InitResourceTxtTest, ReadsTheBuiltInCatalogueWithIdsAsWritten) {
    Write("Resources.txt",
          "{{LoadMode = Resources},{id = Settings}}\n"
          "{{type = TextAsset},{id = Note},{loadPath = TextAsset/Note}}\n"
          "{{type = DataAsset},{id = Thing},{loadPath = DataAsset/Thing}}\n"
          "{{type = Sprite},{loadPath = Sprite/NoId}}\n"
          "{{type = TextAsset},{id = Note},{loadPath = TextAsset/Note},{size = 5}}");
    const auto& entries = InitResourceTxt::Instance().entries();
    EXPECT_EQ(entries.size(), 3u);  // the line without id is skipped, the second Note replaces the first
    EXPECT_EQ(InitResourceTxt::Static_GetInfo("Settings").Get("LoadMode"), "Resources");
    EXPECT_EQ(InitResourceTxt::Static_GetInfo("Note").Get("size"), "5");
    EXPECT_TRUE(InitResourceTxt::Static_GetInfo("note").empty());  // not lower-cased
    EXPECT_TRUE(InitResourceTxt::Static_GetInfo("Missing").empty());
}

TEST_F(InitResourceTxtTest, LoadsAnEntryDirectlyByItsKind) {
    InitResourceTxt::Instance().Parse(
        "{{LoadMode = Resources}}\n"
        "{{type = TextAsset},{id = Note},{loadPath = TextAsset/Note}}\n"
        "{{type = DataAsset},{id = Thing},{loadPath = DataAsset/Thing}}\n"
        "{{type = DataAsset},{id = Broken},{loadPath = DataAsset/Broken}}\n"
        "{{type = TextAsset},{id = Ghost},{loadPath = TextAsset/Ghost}}\n"
        "{{type = TextAsset},{id = NoPath}}\n"
        "{{type = Audio},{id = Beep},{loadPath = Audio/Beep}}\n"
        "{{type = Nonsense},{id = Odd},{loadPath = TextAsset/Note}}");
    struct Case {
        const char* id;
        bool loads;
        bool logs;  // the asset loader names a missing or broken file
    };
    // Broken and Ghost get as far as the asset loader and fail there with a line. NoPath, Beep and
    // Odd have an entry but give null silently; Odd names a file that exists, so its type alone
    // rules it out. Unknown and note match no id.
    for (Case c : {Case{"Note", true, false}, Case{"Thing", true, false}, Case{"Broken", false, true},
                   Case{"Ghost", false, true}, Case{"NoPath", false, false}, Case{"Beep", false, false},
                   Case{"Odd", false, false}, Case{"Unknown", false, false}, Case{"note", false, false}}) {
        // A new capture for each case, so the line logged for Broken is not counted against the
        // cases after it.
        engine::Log::Capture log;
        const auto asset = InitResourceTxt::Static_ResourcesLoad(c.id);
        EXPECT_EQ(asset != nullptr, c.loads) << c.id;
        EXPECT_EQ(!log.lines().empty(), c.logs) << c.id;
    }
    auto text = std::dynamic_pointer_cast<const engine::TextAsset>(InitResourceTxt::Static_ResourcesLoad("Note"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    // Every call is a new load, never the loader's cached one.
    EXPECT_NE(InitResourceTxt::Static_ResourcesLoad("Note"), InitResourceTxt::Static_ResourcesLoad("Note"));
}

TEST_F(InitResourceTxtTest, ViewsTheShippedCatalogue) {
    // Replaces the temporary root from SetUp; TearDown clears these roots again.
    engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
    EXPECT_EQ(InitResourceTxt::Static_GetInfo("Level_1").Get("type"), "DataAsset");
    EXPECT_TRUE(std::dynamic_pointer_cast<const engine::DataAsset>(InitResourceTxt::Static_ResourcesLoad("Level_1")));
    EXPECT_GT(InitResourceTxt::Instance().entries().size(), 400u);
}

TEST_F(InitResourceTxtTest, NoCatalogueGivesAnEmptyView) {
    engine::Log::Capture log;
    // SetUp writes assets but no Resources.txt, so Note.txt exists on disk while the id Note is
    // unknown.
    EXPECT_TRUE(InitResourceTxt::Instance().entries().empty());
    EXPECT_TRUE(InitResourceTxt::Static_GetInfo("Note").empty());
    EXPECT_EQ(InitResourceTxt::Static_ResourcesLoad("Note"), nullptr);
}

}  // namespace
