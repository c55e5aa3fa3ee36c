// MyDebug: the game's diagnostic log in front of the platform log. Every write except
// the warning is switched by the developer record's log switch; coloured variants wrap
// the text in the rich-text colour tags the on-screen log viewer shows in colour.
#pragma once

#include <any>
#include <functional>
#include <string>

class MyDebug {
public:
    static void Log(const std::string& s);
    static void LogError(const std::string& s);
    // Always written, whatever the switch says.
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

    // Where the switch is read at every call; the developer configuration installs its
    // own reader at start-up. Without one, logging is on.
    static void SetSwitch(std::function<bool()> isLog);
    static bool IsLogOn();

    static constexpr const char* kWarningPrefix = "[MyDebug.LogWarning] ";
};
