// The player's key-value store: typed round trips, defaults, reopening, failures that log
// instead of crashing, and durability of committed values when the writer is SIGKILL-ed.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/NoRoomOnDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh store file per test, inside the test binary's data folder.
class StoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        folder_ = Paths::DataFolder() + "/store-" + leaf;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ + "/kv.sqlite";
    }
    std::string folder_;
    std::string path_;
};

using Store = StoreFile;

TEST_F(Store, TypedValuesRoundTripAndSurviveReopen) {
    const std::string longText(100000, 'x');
    {
        KeyValueStore s(path_);
        ASSERT_TRUE(s.IsOpen());
        EXPECT_TRUE(s.SetInt("int", -42));
        EXPECT_TRUE(s.SetInt("big", std::numeric_limits<std::int64_t>::max()));
        EXPECT_TRUE(s.SetFloat("float", 0.1));
        EXPECT_TRUE(s.SetString("text", "金币 = {1},{2}"));
        EXPECT_TRUE(s.SetString("empty", ""));
        EXPECT_TRUE(s.SetString("long", longText));
        EXPECT_TRUE(s.SetString(std::string_view("nul\0key", 7), std::string_view("a\0b", 3)));
    }
    KeyValueStore s(path_);
    EXPECT_EQ(s.GetInt("int"), -42);
    EXPECT_EQ(s.GetInt("big"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(s.GetFloat("float"), 0.1);
    EXPECT_EQ(s.GetString("text"), "金币 = {1},{2}");
    EXPECT_EQ(s.FindString("empty"), std::optional<std::string>(""));
    EXPECT_EQ(s.GetString("long"), longText);
    EXPECT_EQ(s.GetString(std::string_view("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_FALSE(s.HasKey("nul"));
}

TEST_F(Store, MissingKeysAndOtherTypesReadAsTheDefault) {
    KeyValueStore s(path_);
    EXPECT_EQ(s.GetInt("absent", 5), 5);
    EXPECT_EQ(s.GetFloat("absent", 2.5), 2.5);
    EXPECT_EQ(s.GetString("absent", "def"), "def");
    EXPECT_FALSE(s.HasKey("absent"));

    EXPECT_TRUE(s.SetFloat("f", 1.5));
    EXPECT_TRUE(s.SetString("s", "7"));
    EXPECT_TRUE(s.HasKey("f"));
    EXPECT_EQ(s.GetInt("f", -1), -1);  // a float is not silently truncated
    EXPECT_EQ(s.GetInt("s", -1), -1);  // nor a text parsed
    EXPECT_EQ(s.GetString("f", "none"), "none");

    // A set of another type replaces the key; it is one key, not one per type.
    EXPECT_TRUE(s.SetInt("f", 3));
    EXPECT_EQ(s.GetInt("f"), 3);
    EXPECT_FALSE(s.FindFloat("f").has_value());
}

TEST_F(Store, KeysAreCaseSensitive) {
    KeyValueStore s(path_);
    EXPECT_TRUE(s.SetInt("gold", 10));
    EXPECT_FALSE(s.HasKey("GOLD"));
    EXPECT_TRUE(s.SetInt("GOLD", 20));
    EXPECT_EQ(s.GetInt("gold"), 10);
}

TEST_F(Store, DeleteKeyAndDeleteAllPersist) {
    {
        KeyValueStore s(path_);
        for (const char* k : {"a", "b", "c"}) EXPECT_TRUE(s.SetInt(k, 1));
        EXPECT_TRUE(s.DeleteKey("b"));
        EXPECT_TRUE(s.DeleteKey("never-there"));
    }
    {
        KeyValueStore s(path_);
        EXPECT_TRUE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_TRUE(s.DeleteAll());
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_TRUE(s.SetInt("after", 2));  // the store still works after a wipe
    }
    KeyValueStore s(path_);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_EQ(s.GetInt("after"), 2);
}

TEST_F(Store, DefaultLocationIsTheDataFolder) {
    KeyValueStore s;
    EXPECT_EQ(s.path(), Paths::DataFolder() + "/" + KeyValueStore::kDefaultFileName);
    EXPECT_TRUE(s.SetInt("x", 1));
    EXPECT_TRUE(fs::exists(s.path()));
}

TEST_F(Store, SharedStoreReopensAfterReset) {
    KeyValueStore::ResetShared();
    EXPECT_TRUE(KeyValueStore::Shared().SetString("shared", "yes"));
    KeyValueStore* first = &KeyValueStore::Shared();
    EXPECT_EQ(first, &KeyValueStore::Shared());
    KeyValueStore::ResetShared();
    EXPECT_EQ(KeyValueStore::Shared().GetString("shared"), "yes");
    EXPECT_TRUE(KeyValueStore::Shared().DeleteKey("shared"));
    KeyValueStore::ResetShared();
}

TEST_F(Store, AWriteThatFailsReturnsItsReasonAndKeepsTheOldValue) {
    KeyValueStore s(path_);
    ASSERT_TRUE(s.SetInt("gold", 1));
    Log::Capture capture;
    Expected<void> written;
    {
        NoRoomOnDisk full;
        written = s.SetString("gold", std::string(100000, 'g'));
    }
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find(path_), std::string::npos) << written.error();
    EXPECT_NE(written.error().find("of key \"gold\""), std::string::npos) << written.error();
    EXPECT_EQ(capture.Count(written.error()), 1u);  // the same line was logged once
    EXPECT_EQ(s.GetInt("gold"), 1);
    EXPECT_TRUE(s.SetInt("gold", 2));  // with room again, writes go through
    EXPECT_EQ(s.GetInt("gold"), 2);
}

// Several keys set together are all committed or none: a refused write leaves every key
// as it was, and a kill in the middle of many such writes never shows half of one.
TEST_F(Store, SeveralKeysAreCommittedTogetherOrNotAtAll) {
    KeyValueStore s(path_);
    using Entry = KeyValueStore::Entry;
    const std::vector<Entry> first{{"gold", std::int64_t{50}}, {"level", std::int64_t{2}}, {"model", std::string("FBX_A")},
                                   {"speed", 1.5}};
    ASSERT_TRUE(s.SetMany(first));
    EXPECT_EQ(s.GetInt("gold"), 50);
    EXPECT_EQ(s.GetInt("level"), 2);
    EXPECT_EQ(s.GetString("model"), "FBX_A");
    EXPECT_EQ(s.GetFloat("speed"), 1.5);
    {
        NoRoomOnDisk full;
        const std::vector<Entry> second{{"gold", std::int64_t{100}}, {"model", std::string(200000, 'm')}};
        EXPECT_FALSE(s.SetMany(second));
    }
    EXPECT_EQ(s.GetInt("gold"), 50) << "the first key of a refused write is not kept";
    EXPECT_EQ(s.GetString("model"), "FBX_A");
    EXPECT_TRUE(s.SetMany(std::vector<Entry>{}));
    EXPECT_TRUE(s.SetInt("gold", 60)) << "writes go on after a rolled-back one";

    // A child pays a price and takes the item in one write, round after round, and is
    // killed: the reopened store always holds both halves of the same round.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore writer(path_);
        for (std::int64_t round = 1;; ++round) {
            const std::vector<Entry> both{{"gold", 1000 - round}, {"owned", round}};
            if (!writer.SetMany(both)) _exit(2);
        }
    }
    usleep(150000);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself with status " << status;
    KeyValueStore after(path_);
    const std::int64_t owned = after.GetInt("owned", -1);
    ASSERT_GT(owned, 0);
    EXPECT_EQ(after.GetInt("gold"), 1000 - owned);
}

// A sound store on a full disk: SQLite cannot grow its journal, so a plain open fails. The
// store is read all the same (the player's progress is not taken for an empty store), it
// says it cannot be written, every write fails with a reason, and once there is room a
// reopen makes it writable with nothing lost.
TEST_F(Store, AStoreOnAFullDiskIsReadAndReopensForWritingWhenThereIsRoom) {
    {
        KeyValueStore s(path_);
        ASSERT_TRUE(s.SetInt("gold", 70));
        ASSERT_TRUE(s.SetString("model", "FBX_B"));
    }
    fs::remove(path_ + "-wal");
    fs::remove(path_ + "-shm");
    Log::Capture capture;
    std::optional<KeyValueStore> s;
    Expected<void> written;
    {
        NoRoomOnDisk full;
        s.emplace(path_);
        written = s->SetInt("gold", 80);
    }
    ASSERT_TRUE(s->IsOpen());
    EXPECT_FALSE(s->IsWritable());
    EXPECT_EQ(s->GetInt("gold"), 70);
    EXPECT_EQ(s->GetString("model"), "FBX_B");
    EXPECT_FALSE(written);
    EXPECT_NE(written.error().find("can only be read"), std::string::npos) << written.error();
    EXPECT_EQ(capture.Count("opened for reading only"), 1u);
    EXPECT_FALSE(s->SetInt("gold", 90)) << "a store open for reading refuses writes";
    {
        NoRoomOnDisk full;
        EXPECT_FALSE(s->Reopen()) << "still no room";
        EXPECT_FALSE(s->Reopen());
    }
    EXPECT_EQ(capture.Count("opened for reading only"), 1u) << "said once, not at every try";
    EXPECT_EQ(s->GetInt("gold"), 70);
    EXPECT_FALSE(fs::exists(path_ + ".damaged")) << "nothing is moved aside";
    EXPECT_TRUE(s->Reopen());
    EXPECT_TRUE(s->IsWritable());
    EXPECT_EQ(s->GetInt("gold"), 70);
    EXPECT_TRUE(s->SetInt("gold", 90));
    s.reset();
    KeyValueStore again(path_);
    EXPECT_EQ(again.GetInt("gold"), 90);
    EXPECT_TRUE(again.CheckIntegrity());
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
}

// A store whose whole file system is read-only (a card mounted read-only, a locked-down
// folder): the player's values are still read, nothing is written. The file system is a
// tmpfs remounted read-only in a user and mount namespace of a child process of its own
// (root would write through mere file permissions); skipped where such namespaces are not
// allowed.
TEST_F(Store, AStoreOnAReadOnlyFileSystemIsReadAsItIs) {
    const std::string mount = folder_ + "/ro";
    fs::create_directories(mount);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
        auto write = [](const char* file, const std::string& text) {
            std::ofstream f(file);
            f << text;
            return static_cast<bool>(f.flush());
        };
        if (!write("/proc/self/setgroups", "deny") || !write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            _exit(77);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=1m") != 0)
            _exit(77);
        const std::string file = mount + "/kv.sqlite";
        {
            KeyValueStore s(file);
            if (!s.SetInt("gold", 70) || !s.SetString("model", "FBX_B")) _exit(2);
        }
        if (::mount("tmpfs", mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) _exit(77);
        KeyValueStore s(file);
        int code = 0;
        if (!s.IsOpen()) code |= 4;
        if (s.IsWritable()) code |= 8;
        if (s.GetInt("gold") != 70 || s.GetString("model") != "FBX_B") code |= 16;
        if (s.SetInt("gold", 80)) code |= 32;
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    if (code == 77) GTEST_SKIP() << "no user and mount namespaces here";
    EXPECT_EQ(code & 4, 0) << "the store opens";
    EXPECT_EQ(code & 8, 0) << "for reading only";
    EXPECT_EQ(code & 16, 0) << "with the player's values";
    EXPECT_EQ(code & 32, 0) << "and refuses writes";
    EXPECT_EQ(code & ~(4 | 8 | 16 | 32), 0) << "exit " << code;
}

// Each case makes the file unusable in its own way; all calls must log and fail quietly.
struct BrokenCase {
    const char* name;
    void (*prepare)(const std::string& path);
};

const BrokenCase kBroken[] = {
    {"PathIsADirectory", [](const std::string& p) { fs::create_directories(p); }},
    {"FolderDoesNotExist", nullptr},
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenStore : public StoreFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStore, EveryCallLogsAndReadsAsMissing) {
    std::string path = path_;
    if (GetParam().prepare) GetParam().prepare(path);
    else path = folder_ + "/no/such/folder/kv.sqlite";
    Log::Capture capture;
    KeyValueStore s(path);
    EXPECT_FALSE(s.IsOpen());
    const Expected<void> written = s.SetInt("gold", 1);
    EXPECT_FALSE(written);
    EXPECT_NE(written.error().find("of key \"gold\""), std::string::npos) << written.error();
    EXPECT_FALSE(s.SetString("name", "x"));
    EXPECT_EQ(s.GetInt("gold", 9), 9);
    EXPECT_FALSE(s.HasKey("gold"));
    EXPECT_FALSE(s.DeleteAll());
    EXPECT_FALSE(s.CheckIntegrity());
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_TRUE(capture.Contains(path));
    EXPECT_TRUE(capture.Contains("of key \"gold\""));
    for (const auto& line : capture.lines()) EXPECT_EQ(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStore, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, std::streamoff at, const std::string& bytes) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A sound store of several pages, closed (so its write-ahead log is folded in).
void MakeStore(const std::string& path) {
    KeyValueStore s(path);
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(s.SetString("key" + std::to_string(i), std::string(100, 'v')));
}

// Each case leaves a file that SQLite opens but cannot use: it must be moved aside, kept
// byte for byte, and a new store must take its place.
const BrokenCase kDamaged[] = {
    {"TextFile",
     [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << "this is not an sqlite file, just some text that is long enough to be a header";
     }},
    {"DamagedPages",
     [](const std::string& p) {
         MakeStore(p);
         WriteBytes(p, 2 * 4096, std::string(3 * 4096, '\xff'));
     }},
    {"ZeroedTablePage",
     [](const std::string& p) {
         MakeStore(p);
         WriteBytes(p, 4096, std::string(4096, '\0'));
     }},
    {"Truncated",
     [](const std::string& p) {
         MakeStore(p);
         fs::resize_file(p, 4 * 4096);
     }},
    {"TextFileWithItsLog",
     [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << "not a database either, but long enough to look like a header";
         std::ofstream(p + "-wal", std::ios::binary) << std::string(64, 'w');
     }},
};

class DamagedStore : public StoreFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(DamagedStore, IsMovedAsideAndAFreshStoreTakesItsPlace) {
    GetParam().prepare(path_);
    const std::string damaged = ReadBytes(path_);
    const bool hadLog = fs::exists(path_ + "-wal");
    const std::string damagedLog = hadLog ? ReadBytes(path_ + "-wal") : "";
    Log::Capture capture;
    {
        KeyValueStore s(path_);
        ASSERT_TRUE(s.IsOpen());
        EXPECT_TRUE(s.CheckIntegrity());
        EXPECT_FALSE(s.HasKey("key1"));
        EXPECT_TRUE(s.SetInt("gold", 7));
    }
    // The damaged file sits beside the store under a name with the time, unchanged.
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("kv.sqlite.damaged-") && !name.ends_with("-wal")) aside.push_back(entry.path().string());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damaged);
    if (hadLog) {
        EXPECT_EQ(ReadBytes(aside[0] + "-wal"), damagedLog);  // the log goes with it
    }
    // One error line naming both files, and nothing else went wrong.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.lines()[0].text.find('\n'), std::string::npos) << capture.lines()[0].text;
    EXPECT_TRUE(capture.Contains(path_));
    EXPECT_TRUE(capture.Contains(aside[0]));
    // The new store is the real one: it reopens quietly with what was written.
    capture.Clear();
    KeyValueStore again(path_);
    EXPECT_EQ(again.GetInt("gold"), 7);
    EXPECT_TRUE(capture.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, ::testing::ValuesIn(kDamaged),
                         [](const auto& param) { return std::string(param.param.name); });

// A child process writes gold 1, 2, 3 ... and reports each value on a pipe once its set
// returned. It is killed with SIGKILL at some point; the reopened store must be sound and
// hold the last reported value (or the one after it, committed just before the kill).
// Both sync modes are run: a kill, unlike a power cut, must lose nothing in either.
class KilledWriter : public StoreFile,
                     public ::testing::WithParamInterface<std::tuple<KeyValueStore::Sync, int>> {};

TEST_P(KilledWriter, StoreKeepsTheLastCommittedValue) {
    const auto [sync, reportsBeforeKill] = GetParam();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        KeyValueStore writer(path_, sync);
        for (std::int64_t gold = 1;; ++gold) {
            if (!writer.SetInt("gold", gold)) _exit(2);
            if (!writer.SetString("model", "model_" + std::to_string(gold))) _exit(4);
            if (write(fds[1], &gold, sizeof gold) != sizeof gold) _exit(3);
        }
    }
    close(fds[1]);
    std::int64_t reported = 0, value = 0;
    int count = 0;
    while (count < reportsBeforeKill && read(fds[0], &value, sizeof value) == sizeof value) {
        reported = value;
        ++count;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself with status " << status;
    // Reports written before the kill still sit in the pipe.
    while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    close(fds[0]);
    ASSERT_GT(reported, 0);

    KeyValueStore s(path_);
    ASSERT_TRUE(s.IsOpen());
    EXPECT_TRUE(s.CheckIntegrity());
    const std::int64_t stored = s.GetInt("gold", -1);
    EXPECT_GE(stored, reported);
    EXPECT_LE(stored, reported + 1);
    // The string set of the same round is there too, at most one round behind the gold.
    const std::string model = s.GetString("model");
    EXPECT_TRUE(model == "model_" + std::to_string(stored) || model == "model_" + std::to_string(stored - 1)) << model;
    EXPECT_TRUE(s.SetInt("gold", stored + 1));  // and it still takes writes
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KilledWriter,
                         ::testing::Combine(::testing::Values(KeyValueStore::Sync::Normal, KeyValueStore::Sync::Full),
                                            ::testing::Values(1, 37, 400, 1500)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param) == KeyValueStore::Sync::Full ? "Full" : "Normal") +
                                    "_" + std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace engine
