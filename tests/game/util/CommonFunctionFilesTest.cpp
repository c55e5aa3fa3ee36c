// The file helpers: store names that would leave the data folder, the routine read of the
// store, comparing, listing, printing and reading pairs of lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/Paths.h"
#include "game/util/CommonFunction.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Flattens a map in its own iteration order, so one string comparison checks pairs and order
// together. A map holding k1 and v1 gives "[k1|v1]"; an empty map gives "".
std::string Show(const TextMap& m) {
    std::string s;
    for (const auto& [k, v] : m) s += "[" + k + "|" + v + "]";
    return s;
}

// Reads in binary mode so that line ends reach the comparison as they lie on disk. A file that
// cannot be opened also reads as "".
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Gives every test an empty folder of its own. The process id in the name keeps test processes
// that run side by side out of each other's files.
class FolderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("stoneridge-files-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left; extra files would
        // show up in the listing test.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes the parent folder first because an ofstream does not create folders. The temporary
    // stream closes at the end of the statement, so the content is on disk before the next call.
    void Write(const std::string& rel, const std::string& content) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << content;
    }
    // Joins without normalising: a ".." in rel stays in the result, which the refusal cases depend
    // on.
    std::string At(const std::string& rel) const { return (root / rel).string(); }
    fs::path root;
};

// An empty component whose only use is to start routines on.
struct Host : engine::Component {};

TEST_F(FolderFiles, StoreNamesThatLeaveTheDataFolderAreRefused) {
    const std::string folder = engine::Paths::DataFolder();
    const std::string outside = fs::path(folder).parent_path() / "stoneridge-outside.txt";
    // A real file with known content, so a name that got through would either return this text or
    // overwrite it.
    std::ofstream(outside) << "secret";
    const std::string sibling = folder + "x.txt";  // what the name "x.txt" joins to
    struct Case {
        std::string name;
        bool allowed;
    };
    // The one allowed name starts with a slash and has no "..". "/sub/../ok.txt" would resolve
    // inside the folder and is refused all the same. The name with a zero byte passes its length,
    // 4, because building it from the bare literal would stop at "/a".
    for (const Case& c : {Case{"/ok.txt", true}, Case{"/sub/../ok.txt", false}, Case{"/../stoneridge-outside.txt", false},
                          Case{"x.txt", false}, Case{"", false}, Case{"/", false}, Case{std::string("/a\0b", 4), false},
                          Case{"/..", false}, Case{"\\..\\x", false}}) {
        engine::Log::Capture log;
        const bool saved = CommonFunction::Static_SaveTxtToStore(c.name, {"line"});
        EXPECT_EQ(saved, c.allowed) << c.name;
        // Reads back what the save above wrote: an allowed name must return that line, a refused
        // one an empty list.
        const Strings read = CommonFunction::Static_ReadTxtFromStore(c.name);
        EXPECT_EQ(read, c.allowed ? Strings{"line"} : Strings{}) << c.name;
        // A refused name is reported once by the save and once by the read, hence 2.
        EXPECT_EQ(log.Count("it leaves the data folder"), c.allowed ? 0u : 2u) << c.name;
    }
    EXPECT_EQ(Read(outside), "secret");
    EXPECT_FALSE(fs::exists(sibling));
    // These files lie outside the fixture's root, so TearDown would not remove them.
    fs::remove(outside);
    fs::remove(folder + "/ok.txt");
}

TEST_F(FolderFiles, RoutineLoadTxtFromStoreAnswersOnTheNextFrame) {
    engine::Application app{"Game"};
    Host* host = app.scene().CreateObject("host")->AddComponent<Host>();
    ASSERT_TRUE(CommonFunction::Static_SaveTxtToStore("/routine.txt", {"a", "", "中"}));
    struct Case {
        std::string name;
        Strings lines;
    };
    std::ofstream(engine::Paths::DataFolder() + "/empty.txt");
    // A missing file, an empty file and a refused name all answer with an empty list, so the
    // callback cannot tell them apart.
    for (const Case& c : {Case{"/routine.txt", {"a", "", "中"}}, Case{"/missing.txt", {}}, Case{"/empty.txt", {}},
                          Case{"/../routine.txt", {}}}) {
        bool called = false;
        // The marker shows that an empty answer was really delivered and is not just the starting
        // value.
        Strings got{"unset"};
        // The callback holds references to variables of this loop pass. That works because the
        // Step below runs it before the pass ends.
        host->StartRoutine(CommonFunction::RoutineLoadTxtFromStore(c.name, [&](const Strings& lines) {
            called = true;
            got = lines;
        }));
        EXPECT_FALSE(called) << c.name;  // never inside the call
        app.Step(1.0f / 60.0f);
        EXPECT_TRUE(called) << c.name;
        EXPECT_EQ(got, c.lines) << c.name;
    }
    fs::remove(engine::Paths::DataFolder() + "/routine.txt");
    fs::remove(engine::Paths::DataFolder() + "/empty.txt");
}

TEST_F(FolderFiles, CompareFileTable) {
    Write("a.txt", "same");
    Write("b.txt", "same");
    // Same length as a.txt with one byte different, so comparing sizes alone would not pass.
    Write("c.txt", "Same");
    Write("e1.txt", "");
    Write("e2.txt", "");
    struct Case {
        const char* a;
        const char* b;
        bool equal;
        bool logs;
    };
    // Different contents are a plain false with no log line. A line is written only when a file is
    // missing or its path has a "..", and it is one line whichever side is at fault. Two empty
    // files count as equal.
    for (Case c : {Case{"a.txt", "b.txt", true, false}, Case{"a.txt", "c.txt", false, false},
                   Case{"e1.txt", "e2.txt", true, false}, Case{"a.txt", "e1.txt", false, false},
                   Case{"a.txt", "missing.txt", false, true}, Case{"missing.txt", "a.txt", false, true},
                   Case{"a.txt", "../a.txt", false, true}}) {
        engine::Log::Capture log;
        EXPECT_EQ(CommonFunction::Static_CompareFile(At(c.a), At(c.b)), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(log.lines().size(), c.logs ? 1u : 0u) << c.a << " " << c.b;
    }
}

TEST_F(FolderFiles, ListingsGoSubFoldersFirstAndFilterByName) {
    Write("top.png", "");
    Write("notes.txt", "");
    Write("b/deep.jpg", "");
    Write("b/deep.jpg.meta", "");
    Write("a/one.png", "");
    Write("a/x/two.txt", "");
    // Following this link would walk the whole file system and add its files to the results.
    fs::create_directory_symlink("/", root / "link");  // never followed
    const std::string r = root.string();

    TextMap all;
    CommonFunction::Static_LoadAllFile(r, all);
    // Sub folders come before files at each level, and names are in order within each kind:
    // a/x/two.txt precedes a/one.png although "one" sorts before "x". Here the path is the key and
    // the file name the value.
    EXPECT_EQ(Show(all), "[" + r + "/a/x/two.txt|two.txt][" + r + "/a/one.png|one.png][" + r +
                             "/b/deep.jpg|deep.jpg][" + r + "/b/deep.jpg.meta|deep.jpg.meta][" + r +
                             "/notes.txt|notes.txt][" + r + "/top.png|top.png]");

    TextMap some;
    CommonFunction::Static_LoadFile(r, {".txt", ".meta"}, some);
    EXPECT_EQ(Show(some), "[" + r + "/a/x/two.txt|two.txt][" + r + "/b/deep.jpg.meta|deep.jpg.meta][" + r +
                              "/notes.txt|notes.txt]");
    TextMap none;
    // An empty list of endings selects nothing; it does not mean "no filter".
    CommonFunction::Static_LoadFile(r, {}, none);
    EXPECT_TRUE(none.empty());

    TextMap byName, byPath;
    // By default the key is the name without its extension and the value is the path; false as the
    // last argument swaps them. The .txt and .meta files are left out.
    CommonFunction::Static_LoadPic(r, byName);
    CommonFunction::Static_LoadPic(r, byPath, false);
    EXPECT_EQ(Show(byName), "[one|" + r + "/a/one.png][deep|" + r + "/b/deep.jpg][top|" + r + "/top.png]");
    EXPECT_EQ(Show(byPath), "[" + r + "/a/one.png|one][" + r + "/b/deep.jpg|deep][" + r + "/top.png|top]");

    for (const std::string& bad : {At("missing"), At("a/../../x"), At("top.png")}) {
        engine::Log::Capture log;
        // Starts with a pair in it to show that a failed listing neither clears the map nor adds
        // to it.
        TextMap kept{{"k", "v"}};
        CommonFunction::Static_LoadAllFile(bad, kept);
        CommonFunction::Static_LoadFile(bad, {".png"}, kept);
        CommonFunction::Static_LoadPic(bad, kept);
        EXPECT_EQ(Show(kept), "[k|v]") << bad;
        // One line from each of the three calls above.
        EXPECT_EQ(log.lines().size(), 3u) << bad;
    }
}

TEST_F(FolderFiles, PrintAndReadBack) {
    const TextMap map{{"k1", "v1"}, {"k2", "中"}};
    struct Case {
        bool keys, values;
        const char* text;
    };
    // The heading line gives the number of pairs, 2, even when keys, values or both are left out.
    for (Case c : {Case{true, true, "数据长度__[2]__\nk1\nv1\nk2\n中\n"}, Case{true, false, "数据长度__[2]__\nk1\nk2\n"},
                   Case{false, true, "数据长度__[2]__\nv1\n中\n"}, Case{false, false, "数据长度__[2]__\n"}}) {
        // The map version adds ".txt" to the path itself, while the list version below is given
        // the full file name.
        CommonFunction::Static_PrintTxt(At("map"), map, c.keys, c.values);
        EXPECT_EQ(Read(At("map.txt")), c.text);
    }
    CommonFunction::Static_PrintTxt(At("empty"), TextMap());
    EXPECT_EQ(Read(At("empty.txt")), "数据长度__[0]__\n");

    // The list version creates the missing folders and ends each text with a line feed, so the
    // empty text becomes an empty line.
    CommonFunction::Static_PrintTxt(At("new/folder/lines.txt"), Strings{"a", "", "b"});
    EXPECT_EQ(Read(At("new/folder/lines.txt")), "a\n\nb\n");
    CommonFunction::Static_PrintTxt(At("none.txt"), Strings{});
    EXPECT_EQ(Read(At("none.txt")), "");

    engine::Log::Capture log;
    CommonFunction::Static_PrintTxt(At("../escaped"), map);
    CommonFunction::Static_PrintTxt(At("sub/../../escaped.txt"), Strings{"x"});
    CommonFunction::Static_PrintTxt(At("no/such/folder/map"), map);  // this one makes no folder
    EXPECT_EQ(log.Count("it leaves its folder"), 2u);
    EXPECT_EQ(log.Count("cannot write"), 1u);
    // Both refused paths lead to this same file, so one check covers the two calls.
    EXPECT_FALSE(fs::exists(root.parent_path() / "escaped.txt"));
}

TEST_F(FolderFiles, LoadTxtFromDicReadsPairsOfLines) {
    struct Case {
        const char* content;
        const char* map;
    };
    // With a repeated key the first value stays, a last key without a value line is dropped, and
    // the carriage returns of "\r\n" line ends do not reach keys or values.
    for (Case c : {Case{"k1\nv1\nk2\nv2", "[k1|v1][k2|v2]"}, Case{"k\nfirst\nk\nsecond", "[k|first]"},
                   Case{"k1\nv1\nodd", "[k1|v1]"}, Case{"", ""}, Case{"k1\r\nv1\r\n", "[k1|v1]"}}) {
        Write("pairs.txt", c.content);
        // The old pair must be gone afterwards: the reader replaces the map's content instead of
        // adding to it.
        TextMap map{{"old", "x"}};
        CommonFunction::Static_LoadTxtFromDic(At("pairs.txt"), map);
        EXPECT_EQ(Show(map), c.map) << c.content;
    }
    TextMap map{{"old", "x"}};
    CommonFunction::Static_LoadTxtFromDic(At("missing.txt"), map);
    EXPECT_TRUE(map.empty());
    engine::Log::Capture log;
    // The call for the missing file emptied the map, so it needs a pair again for the next check
    // to prove anything. Unlike the listings, a refused path here still clears the map.
    map.Set("old", "x");
    CommonFunction::Static_LoadTxtFromDic(At("../pairs.txt"), map);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(log.Count("it leaves its folder"), 1u);
}

}  // namespace
