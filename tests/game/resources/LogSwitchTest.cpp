// The game log's switch: the build's default until the developer record is registered,
// then the record's isLog, whatever was logged before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "game/framework/MyDebug.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/resources/config/ConfigDev.h"

namespace fs = std::filesystem;

namespace {

#ifdef NDEBUG
// Checks who decides whether plain game log lines appear: the build type, or the isLog field of
// the ConfigDev record. Each test starts with no managers, record or switch; it logs through
// MyDebug and compares the capture with the expected state. The record takes over once the
// catalogue is registered and InstallAsLogSwitch is called after that.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

class LogSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        root = fs::temp_directory_path() / ("stoneridge-logswitch-" + std::to_string(::getpid()));
        fs::create_directories(root / "DataAsset/Config");
        // Set to true because that differs from a release build's default, so the record's effect
        // shows there as well.
        std::ofstream(root / "DataAsset/Config/ConfigDev.json") << R"({"isLog": true})";
        engine::AssetLoader::SetRoots({root.string()});
    }
    void TearDown() override {
        Reset();
        fs::remove_all(root);
    }
    // Runs before and after each test, because the record and the switch are static.
    static void Reset() {
        ConfigManager::Dispose();
        LoadManager::Dispose();
        ConfigDev::ResetForTests();
        MyDebug::SetSwitch(nullptr);
    }
    static void RegisterCatalogue() {
        ConfigManager::Instance().ParseResources(
            "{{LoadMode = Resources}}\n"
            "{{type = DataAsset},{id = ConfigDev},{path = /c},{loadPath = DataAsset/Config/ConfigDev},{size = 1},"
            "{version = 0},{AssetBundleName = DataAsset},{atlas = }}");
        LoadManager::AddAllAsset();
    }
    fs::path root;
    engine::Application app{"Game"};
};

TEST_F(LogSwitch, WithoutASwitchDebugBuildsLogAndReleaseBuildsDoNot) {
    engine::Log::Capture capture;
    MyDebug::Log("plain line");
    MyDebug::LogWarning("warning line");
    EXPECT_EQ(MyDebug::IsLogOn(), kDebugBuild);
    EXPECT_EQ(capture.Contains("plain line"), kDebugBuild);
    // Warnings do not go through the switch, so this holds in both builds.
    EXPECT_TRUE(capture.Contains("warning line"));
}

TEST_F(LogSwitch, LinesBeforeTheRecordIsRegisteredDoNotFixItAsNone) {
    engine::Log::Capture capture;
    ConfigDev::InstallAsLogSwitch();  // too early: nothing is registered yet
    MyDebug::Log("early line");
    EXPECT_EQ(MyDebug::IsLogOn(), kDebugBuild);
    EXPECT_EQ(capture.Contains("early line"), kDebugBuild);

    RegisterCatalogue();
    // The early call left the build's default in force; this second one has to find the record.
    ConfigDev::InstallAsLogSwitch();
    ASSERT_NE(ConfigDev::i(), nullptr);
    EXPECT_TRUE(MyDebug::IsLogOn());  // the record says so, in any build
    MyDebug::Log("late line");
    EXPECT_TRUE(capture.Contains("late line"));
    // The switch reads the record's field at each query, so a change counts at once without
    // installing again.
    ConfigDev::i()->isLog = false;  // the developer overlay's toggle
    EXPECT_FALSE(MyDebug::IsLogOn());
}

}  // namespace
