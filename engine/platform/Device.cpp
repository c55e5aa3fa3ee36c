// Device facts on the Linux desktop.
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Screen.h"

#ifndef STONERIDGE_VERSION
// Used only when the build passes no version of its own, so appVersion() has a string to return
// either way.
#define STONERIDGE_VERSION "0.0.0"
#endif

namespace engine {

std::string Device::platformName() { return "Linux"; }
std::string Device::appVersion() { return STONERIDGE_VERSION; }
std::string Device::persistentDataPath() { return Paths::DataFolder(); }
int Device::screenWidth() { return Screen::width(); }
int Device::screenHeight() { return Screen::height(); }

void Device::Vibrate() {
    ++vibrateCount_;
    Log::Info("vibrate (no vibration motor on the desktop)");
}

std::string Device::systemLanguage() {
    // The order the C library itself reads them in for messages.
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset: with LC_ALL="" and LANG="zh_CN.UTF-8"
        // the search goes on to LANG.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (!locale) return "";
    // "zh_CN.UTF-8", "en_GB@euro", "zh": the letters before the territory or the codeset.
    std::string language;
    // The casts matter because isalpha and tolower are undefined for negative char values. The
    // terminating null is not a letter, so it ends the loop too.
    for (const char* c = locale; std::isalpha(static_cast<unsigned char>(*c)); ++c)
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    // "C.UTF-8" was already cut to "c" above, so it is caught here as well.
    if (language == "c" || language == "posix") return "";
    return language;
}

float Device::batteryLevel() {
    if (!systemState_) return headlessBattery_;
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    // percent keeps its -1 or is set to it when SDL knows no charge; otherwise 45 becomes 0.45.
    if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return -1.0f;
    return static_cast<float>(percent) / 100.0f;
}

bool Device::HasUserAuthorization(UserAuthorization kind) {
    if (systemState_) return true;
    return (deniedAuthorizations_ & static_cast<unsigned>(kind)) == 0;
}

// Stores denials, not grants, so zero means everything is allowed. Denying both kinds gives 3;
// granting WebCam (1) again leaves 2, Microphone alone.
void Device::SetUserAuthorization(UserAuthorization kind, bool granted) {
    if (granted) deniedAuthorizations_ &= ~static_cast<unsigned>(kind);
    else deniedAuthorizations_ |= static_cast<unsigned>(kind);
}

// Also leaves system mode, so the battery and authorisation answers are the fixed ones until
// UseSystemState(true) is called again.
void Device::Reset() {
    vibrateCount_ = 0;
    reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    systemState_ = false;
    headlessBattery_ = -1.0f;
    deniedAuthorizations_ = 0;
}

}  // namespace engine
