// The log's levels: errors and warnings always, the switched lines and their colour tags.
#include "game/framework/MyDebug.h"

#include "engine/core/Log.h"
#include "game/framework/ObjectText.h"

namespace {

// The coloured variants wrap their text in a colour tag and pass it to Log, which asks IsLogOn
// before writing at Info level; LogError and LogWarning go straight to the engine log. The switch
// lives in a function-local static, built on first use, so a log call made during another file's
// static initialisation still finds a constructed function object.
std::function<bool()>& Switch() {
    static std::function<bool()> isLog;
    return isLog;
}

std::string Tag(const char* colour, const std::string& s) { return std::string("<color=") + colour + ">" + s + "</color>"; }

}  // namespace

void MyDebug::SetSwitch(std::function<bool()> isLog) { Switch() = std::move(isLog); }
// The function is tested before it is called, since calling an empty std::function throws
// std::bad_function_call.
bool MyDebug::IsLogOn() { return Switch() ? Switch()() : kLogsByDefault; }

void MyDebug::Log(const std::string& s) {
    if (IsLogOn()) engine::Log::Info(s);
}
void MyDebug::LogError(const std::string& s) { engine::Log::Error(s); }
void MyDebug::LogWarning(const std::string& s) { engine::Log::Warning(kWarningPrefix + s); }
void MyDebug::LogRed(const std::string& s) { Log(Tag("#DD0000", s)); }
void MyDebug::LogYellow(const std::string& s) { Log(Tag("yellow", s)); }
void MyDebug::LogBlue(const std::string& s) { Log(Tag("blue", s)); }
void MyDebug::LogCyan(const std::any& obj) { Log(Tag("#00FFFF", ObjectText(obj))); }
void MyDebug::LogBrown(const std::string& s) { Log(Tag("brown", s)); }
void MyDebug::LogDarkblue(const std::string& s) { Log(Tag("darkblue", s)); }
void MyDebug::LogGreen(const std::string& s) { Log(Tag("#00ff00", s)); }
void MyDebug::LogViolet(const std::string& s) { Log(Tag("#EE82EE", s)); }
void MyDebug::LogOrange(const std::string& s) { Log(Tag("#FFA500", s)); }
