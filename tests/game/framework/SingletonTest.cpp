// Singleton creation on first access and Dispose; the switched game log.
#include "game/framework/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/MyDebug.h"

namespace {

// Checks that a lazily created singleton stays the same object until it is disposed, and that a
// switch function silences the game log except for warnings.
struct Manager : Singleton<Manager> {
    int value = 0;
};

TEST(Singleton, SameInstanceUntilDispose) {
    Manager::Dispose();
    Manager& a = Manager::Instance();
    a.value = 5;
    EXPECT_EQ(&Manager::i(), &a);
    Manager::Dispose();
    EXPECT_FALSE(Manager::HasInstance());
    // Compares the value, not the address, because a new instance may be placed where the old one
    // was.
    EXPECT_EQ(Manager::Instance().value, 0);  // a fresh one
}

// Switched off, as in a release build whose developer record has isLog false: the plain
// and coloured lines go, errors (bad data) and warnings are written at their levels.
TEST(MyDebugLog, SwitchGatesThePlainAndColouredLinesButNeverErrorsOrWarnings) {
    engine::Log::Capture capture;
    MyDebug::SetSwitch([] { return false; });
    MyDebug::Log("plain");
    MyDebug::LogError("error");
    MyDebug::LogRed("red");
    MyDebug::LogCyan(42);
    MyDebug::LogWarning("warn");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.lines()[0].text, "error");
    EXPECT_EQ(capture.lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(capture.lines()[1].text, std::string(MyDebug::kWarningPrefix) + "warn");
    MyDebug::SetSwitch([] { return true; });
    MyDebug::LogCyan(42);
    MyDebug::LogRed("red");
    EXPECT_TRUE(capture.Contains("<color=#00FFFF>42</color>"));
    EXPECT_TRUE(capture.Contains("<color=#DD0000>red</color>"));
    MyDebug::SetSwitch(nullptr);
}

}  // namespace
