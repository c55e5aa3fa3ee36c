// Device: facts about the machine the game runs on. On the desktop, vibration is only
// logged; battery and network come from SDL where the system tells them.
#pragma once

#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
public:
    // "Linux" on the desktop build.
    static std::string platformName();
    // Version of the application, from the build.
    static std::string appVersion();
    // The persistent data folder (see Paths).
    static std::string persistentDataPath();
    static int screenWidth();
    static int screenHeight();
    // Logs one line; counts calls so tests can see it happened.
    static void Vibrate();
    static int vibrateCount() { return vibrateCount_; }
    // The language of the user's locale as a lower-case code ("zh", "en"): LC_ALL, else
    // LC_MESSAGES, else LANG, the first one set; "" when none is, or it is C or POSIX.
    static std::string systemLanguage();
    // 0..1, or -1 when the system does not say (desktops without a battery).
    static float batteryLevel();
    // The desktop cannot tell carrier from LAN: it reports LAN unless told otherwise.
    static NetworkReachability internetReachability() { return reachability_; }
    static void SetInternetReachability(NetworkReachability r) { reachability_ = r; }
    static void Reset();

private:
    static inline int vibrateCount_ = 0;
    static inline NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
