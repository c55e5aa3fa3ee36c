// Catalogue entries from content files, the two catalogue texts, the id header, the errors
// that must fail the build, and the catalogue the build wrote for the real content.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/ResourceId.h"
#include "engine/platform/Paths.h"
#include "tools/pipeline/CatalogueBuilder.h"
#include "tools/pipeline/FileDigest.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty content folder named after it, fills it with Put and hands root_ to
// ResourceItemInfo::Make for one file, to CatalogueBuilder::Scan for the whole tree, or to the
// catalogue tool in a child process. Results are compared with literal text or, after a tool run,
// with what a builder in this process makes of the same tree. The tool's output goes to a sibling
// of root_ called out, so a later scan does not meet it as content.
class ContentTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string leaf = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised test names hold slashes, which would make nested folders: Case/0 becomes
        // Case_0.
        for (char& c : leaf)
            if (c == '/') c = '_';
        root_ = fs::path(engine::Paths::DataFolder()) / ("content-" + leaf) / "Resources";
        // The parent goes, not just root_, so the out folder of an earlier run is gone too; a
        // leftover Resources.txt there would fail the duplicate test.
        fs::remove_all(root_.parent_path());
        fs::create_directories(root_);
    }
    fs::path Put(const std::string& relative, const std::string& bytes = "x") {
        const fs::path file = root_ / relative;
        // An ofstream makes no folders and would fail silently without them.
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes can be read back
        // as soon as Put returns.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Both fragments must stand in the same error, which ties a reason to the file it is about.
    // With c left out, a alone decides.
    bool HasErrorWith(const CatalogueBuilder& b, const std::string& a, const std::string& c = {}) {
        for (const auto& e : b.errors())
            if (e.find(a) != std::string::npos && e.find(c) != std::string::npos) return true;
        return false;
    }
    fs::path root_;
};

// One content file, relative to root_, and the fields Make must derive from its place in the tree.
struct EntryCase {
    const char* file;
    const char* id;
    const char* type;
    const char* loadPath;
    const char* bundle;
    const char* atlas;
};

// The first folder gives the type, the innermost one the bundle, and the path without its last
// extension the loadPath. The hyphen of BALL-1 becomes an underscore in the id only, while
// notes.v2 keeps its dot: Make accepts an id that would not pass IsValidConstantName. The atlas is
// filled in only for the row below UGUIAtlas.
const EntryCase kEntries[] = {
    {"Sprite/UI_LOGO.png", "UI_LOGO", "Sprite", "Sprite/UI_LOGO", "Sprite", ""},
    {"DataAsset/Config/ConfigDev.json", "ConfigDev", "DataAsset", "DataAsset/Config/ConfigDev", "Config", ""},
    {"Prefabs/P_Effect/BALL-1.json", "BALL_1", "Prefabs", "Prefabs/P_Effect/BALL-1", "P_Effect", ""},
    {"UGUIAtlas/MainAtlas/btn.png", "btn", "UGUIAtlas", "UGUIAtlas/MainAtlas/btn", "MainAtlas", "MainAtlas"},
    {"TreeGraph/T_行为树入口.json", "T_行为树入口", "TreeGraph", "TreeGraph/T_行为树入口", "TreeGraph", ""},
    {"TextAsset/notes.v2.txt", "notes.v2", "TextAsset", "TextAsset/notes.v2", "TextAsset", ""},
    {"Audio/Sound_Button.wav", "Sound_Button", "Audio", "Audio/Sound_Button", "Audio", ""},
};

TEST_F(ContentTree, EntryFieldsFollowTheFilesPlace) {
    for (const auto& c : kEntries) {
        SCOPED_TRACE(c.file);
        // The file holds its own relative name, so the expected size and digest follow from the
        // row. The size counts bytes, not characters, which matters for the Chinese name.
        const fs::path file = Put(c.file, c.file);
        const auto item = ResourceItemInfo::Make(root_, file);
        ASSERT_TRUE(item) << item.error();
        EXPECT_EQ(item->id, c.id);
        EXPECT_EQ(item->type, c.type);
        EXPECT_EQ(item->path, std::string("/") + c.file);
        EXPECT_EQ(item->loadPath, c.loadPath);
        EXPECT_EQ(item->assetBundleName, c.bundle);
        EXPECT_EQ(item->atlas, c.atlas);
        EXPECT_EQ(item->size, std::to_string(std::string(c.file).size()));
        EXPECT_EQ(item->version, FileDigest::Md5(c.file));
    }
}

TEST_F(ContentTree, LineCarriesTheKeysInTheWritersOrder) {
    // Three known bytes give size 3 and the published MD5 of abc, so the whole line can be a
    // literal and the order, the spacing and the atlas pair without a value all count.
    const auto item = ResourceItemInfo::Make(root_, Put("Sprite/UI_LOGO.png", "abc"));
    ASSERT_TRUE(item) << item.error();
    EXPECT_EQ(item->lineInfo,
              "{{type = Sprite},{id = UI_LOGO},{path = /Sprite/UI_LOGO.png},{loadPath = Sprite/UI_LOGO},"
              "{size = 3},{version = 900150983cd24fb0d6963f7d28e17f72},{AssetBundleName = Sprite},{atlas = }}");
}

TEST_F(ContentTree, TextsListEntriesAndFoldersInPathOrder) {
    Put("Sprite/B.png");
    Put("Sprite/A.png");
    Put("DataAsset/Config/ConfigDev.json");
    Put("DataAsset/Config/ConfigAward.json");
    Put("DataAsset/Level_1.json");
    // Names starting with a dot, files and folders alike, must be passed over without an entry or
    // an error.
    Put("Sprite/.hidden.png");
    Put(".git/whatever");
    CatalogueBuilder b;
    ASSERT_TRUE(b.Scan(root_)) << b.errors().front();
    std::vector<std::string> ids;
    for (const auto& item : b.items()) ids.push_back(item.id);
    // The whole path sorts, not the id: DataAsset comes before Sprite, and Config/ before
    // Level_1.json, so A and B end up last although their ids would sort first.
    EXPECT_EQ(ids, (std::vector<std::string>{"ConfigAward", "ConfigDev", "Level_1", "A", "B"}));

    const std::string resources = b.ResourcesText({});
    EXPECT_TRUE(resources.starts_with("{{LoadMode = Resources}}\n{{type = DataAsset},{id = ConfigAward},")) << resources;
    // The mode line and five entries make six lines; the last has no line break, hence five.
    EXPECT_EQ(std::count(resources.begin(), resources.end(), '\n'), 5);
    EXPECT_TRUE(b.ResourcesText({"Pack", "http://packs.invalid/"}).starts_with(
        "{{LoadMode = Pack},{ServerURL = http://packs.invalid/}}\n"));

    // Each folder that holds files directly has a line, its path joined by underscores. DataAsset
    // lists only Level_1, because the two configs belong to the line of their own folder.
    EXPECT_EQ(b.ResourcesFolderText(),
              "{{id = Abinside_DataAsset},{ItemName = Level_1}}\n"
              "{{id = Abinside_DataAsset_Config},{ItemName = ConfigAward,ConfigDev}}\n"
              "{{id = Abinside_Sprite},{ItemName = A,B}}");

    const std::string header = b.ResourceIdHeader();
    EXPECT_NE(header.find("static constexpr const char* ConfigDev = \"ConfigDev\";"), std::string::npos);
    EXPECT_NE(header.find("struct ResourceId {"), std::string::npos);
}

// Scan must go on after an error and collect them all: nine files go in, seven are refused and two
// become items.
TEST_F(ContentTree, EveryBadFileIsReportedByName) {
    const fs::path first = Put("DataAsset/Dup.json");
    const fs::path second = Put("Sprite/dup.png");  // same id once lower-cased, later in path order
    const fs::path loose = Put("README.txt");
    const fs::path unknownKind = Put("Sounds/click.wav");
    const fs::path atlasless = Put("UGUIAtlas/lonely.png");
    const fs::path badName = Put("Sprite/2x logo.png");
    const fs::path keyword = Put("TextAsset/class.txt");
    fs::create_directories(root_ / "Font");
    // The link's target is never made, so opening it fails even for root, whom cleared permission
    // bits would not stop.
    fs::create_symlink(root_ / "Font" / "gone.ttf", root_ / "Font" / "Broken.json");  // unreadable
    Put("Sprite/Fine.png");

    CatalogueBuilder b;
    EXPECT_FALSE(b.Scan(root_));
    EXPECT_TRUE(HasErrorWith(b, second.string(), "duplicate resource id \"dup\""));
    // The duplicate's error names the earlier holder of the id as well, so both files can be found
    // from one message.
    EXPECT_TRUE(HasErrorWith(b, second.string(), first.string()));
    EXPECT_TRUE(HasErrorWith(b, loose.string(), "kind folder"));
    EXPECT_TRUE(HasErrorWith(b, unknownKind.string(), "unknown resource kind folder \"Sounds\""));
    EXPECT_TRUE(HasErrorWith(b, atlasless.string(), "atlas folder"));
    EXPECT_TRUE(HasErrorWith(b, badName.string(), "cannot be a ResourceId constant"));
    EXPECT_TRUE(HasErrorWith(b, keyword.string(), "cannot be a ResourceId constant"));
    EXPECT_TRUE(HasErrorWith(b, "Broken.json", "cannot read"));
    // An exact count also shows that no bad file is reported twice and that Fine.png causes no
    // error.
    EXPECT_EQ(b.errors().size(), 7u);
    ASSERT_EQ(b.items().size(), 2u);  // Dup and Fine
}

// An id becomes an identifier in the generated header, so keywords and names reserved in C++ are
// refused: a double underscore anywhere, or an underscore followed by a capital. _空行为 passes
// because no capital follows its underscore.
TEST(CatalogueBuilder, ConstantNames) {
    struct Case {
        const char* id;
        bool ok;
    };
    const Case cases[] = {{"Level_1", true},   {"_空行为", true},   {"T_行为树入口30", true}, {"level_000", true},
                          {"1Level", false},   {"a b", false},     {"a.b", false},         {"__x", false},
                          {"_Reserved", false}, {"a__b", false},   {"int", false},         {"", false}};
    for (const auto& c : cases) EXPECT_EQ(CatalogueBuilder::IsValidConstantName(c.id), c.ok) << c.id;
}

// The tool itself: a bad tree must end it with a failure status and the file's name.
TEST_F(ContentTree, ToolFailsTheBuildOnADuplicate) {
    Put("Sprite/Same.png");
    // The id comes from the stem, so another folder and extension do not keep the two apart.
    // TextAsset sorts after Sprite, which makes this the file reported.
    const fs::path dup = Put("TextAsset/Same.txt");
    const fs::path out = root_.parent_path() / "out";
    // Errors are sent to standard output because popen hands back only that stream. The quotes
    // keep paths with spaces in one piece.
    const std::string command = std::string(CATALOGUE_TOOL) + " '" + root_.string() + "' '" + out.string() + "' '" +
                                (out / "ResourceId.h").string() + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The output is read to its end first; closing the pipe early could end the tool by a signal
    // instead of its own failure status.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << output;
    EXPECT_NE(output.find(dup.string()), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(out / "Resources.txt"));
}

// A file that cannot be opened reads as empty text, so two missing files would compare equal. The
// callers therefore compare with a builder's text or with files from a run that returned 0.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the tool through the shell with `limits` applied first; its exit status.
int RunTool(const fs::path& root, const fs::path& out, const std::string& limits = {}) {
    // The limits hold for this shell, and exec puts the tool in its place, so a signal that kills
    // the tool shows in the status instead of being turned into an exit code by the shell.
    const std::string command = limits + " exec " + CATALOGUE_TOOL + " '" + root.string() + "' '" + out.string() +
                                "' '" + (out / "ResourceId.h").string() + "' >/dev/null 2>&1";
    // This is the raw wait status: 0 is success, but an exit code of 1 reads as 256 on Linux, so
    // other values go through the WIFEXITED and WIFSIGNALED macros.
    return std::system(command.c_str());
}

// A build killed while the tool writes (here by the file-size limit, whose signal ends it
// mid-write) must leave the last complete catalogue, so the next build sees it out of date
// and writes it again instead of trusting half a file.
TEST_F(ContentTree, ToolKilledWhileWritingLeavesTheLastCompleteCatalogue) {
    const fs::path out = root_.parent_path() / "out";
    Put("Sprite/First.png");
    ASSERT_EQ(RunTool(root_, out), 0);
    const std::string resources = ReadFile(out / "Resources.txt");
    const std::string folders = ReadFile(out / "ResourcesFolder.txt");
    const std::string header = ReadFile(out / "ResourceId.h");
    // The digests of 200 entries alone take 6400 bytes, well past the 4096 allowed below.
    for (int i = 0; i < 200; ++i) Put("Sprite/More_" + std::to_string(i) + ".png");

    // Files may not grow past 4 KiB (8 blocks of 512 bytes); the new text is far longer.
    const int status = RunTool(root_, out, "ulimit -f 8;");
    // Either ending is accepted: the signal kills the tool, or, where that signal is ignored, the
    // write fails and the tool exits with an error.
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
    EXPECT_EQ(ReadFile(out / "Resources.txt"), resources);
    // The new folder list would fit the limit, at roughly 1700 bytes, yet it must stay old too:
    // one file that fails holds back the whole set.
    EXPECT_EQ(ReadFile(out / "ResourcesFolder.txt"), folders);
    EXPECT_EQ(ReadFile(out / "ResourceId.h"), header);

    // The next build writes the whole catalogue.
    ASSERT_EQ(RunTool(root_, out), 0);
    CatalogueBuilder b;
    ASSERT_TRUE(b.Scan(root_));
    EXPECT_EQ(ReadFile(out / "Resources.txt"), b.ResourcesText({}));
    EXPECT_EQ(ReadFile(out / "ResourcesFolder.txt"), b.ResourcesFolderText());
    EXPECT_EQ(ReadFile(out / "ResourceId.h"), b.ResourceIdHeader());
}

// The build step ran over the real content: its output is what the builder makes now.
TEST(BuiltCatalogue, MatchesTheContentFolder) {
    // The scan sees the content as it is now, so a file added or edited after the build step fails
    // this test until the catalogue is built again.
    CatalogueBuilder b;
    ASSERT_TRUE(b.Scan(STONERIDGE_RESOURCE_ROOT));
    EXPECT_EQ(ReadFile(fs::path(STONERIDGE_CATALOGUE_DIR) / "Resources.txt"), b.ResourcesText({}));
    EXPECT_EQ(ReadFile(fs::path(STONERIDGE_CATALOGUE_DIR) / "ResourcesFolder.txt"), b.ResourcesFolderText());
    // Compiling this line already needs the constant in the included header; the check adds that
    // its value is the id itself.
    EXPECT_STREQ(ResourceId::ConfigDev, "ConfigDev");
}

}  // namespace
}  // namespace tools
