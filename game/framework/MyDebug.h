// MyDebug: the game's one log, in front of the platform log. Its writes are its levels:
// LogError (bad data, at the platform's error level) and LogWarning are always written,
// in every build, since bad data must be reported in release too; Log and its coloured
// variants (ordinary lines, the colour tags the on-screen log viewer shows) are switched:
// by the developer record's log switch once it is installed, by the build until then.
#pragma once

#include <any>
#include <functional>
#include <string>

class MyDebug {
public:
    static void Log(const std::string& s);
    // Always written, whatever the switch says.
    static void LogError(const std::string& s);
    static void LogWarning(const std::string& s);
    static void LogRed(const std::string& s);
    static void LogYellow(const std::string& s);
    static void LogBlue(const std::string& s);
    static void LogCyan(const std::any& obj);
    static void LogBrown(const std::string& s);
    static void LogDarkblue(const std::string& s);
    static void LogGreen(const std::string& s);
    static void LogViolet(const std::string& s);
    static void LogOrange(const std::string& s);

    // The switch asked at every call; ConfigDev::InstallAsLogSwitch installs the developer
    // record's once the catalogue has registered it. Null removes it.
    static void SetSwitch(std::function<bool()> isLog);
    // The switch's answer; without a switch, the build's default.
    static bool IsLogOn();

    // Until a switch is installed (before the configuration is registered, or when it is
    // missing), debug builds write the switched lines and release builds do not.
#ifdef NDEBUG
    static constexpr bool kLogsByDefault = false;
#else
    static constexpr bool kLogsByDefault = true;
#endif

    static constexpr const char* kWarningPrefix = "[MyDebug.LogWarning] ";
};
