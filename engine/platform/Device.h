// Device: facts about the machine the game runs on. On the desktop, vibration is only
// logged and the battery comes from SDL where the system tells it; headless runs answer
// the changing state (battery, authorisations) with fixed values tests can set.
#pragma once

#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the user may be asked to allow.
enum class UserAuthorization { WebCam = 1, Microphone = 2 };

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
    // Battery and authorisations come from the system once the desktop platform says so;
    // otherwise (headless runs, tests) they are fixed answers that can be set.
    static void UseSystemState(bool system) { systemState_ = system; }
    // The headless battery answer (default -1: no battery).
    static void SetBatteryLevel(float level) { headlessBattery_ = level; }
    // Whether the user granted that authorisation. The desktop has no permission prompts,
    // so the system answers yes; headless, every kind is granted unless set otherwise.
    static bool HasUserAuthorization(UserAuthorization kind);
    static void SetUserAuthorization(UserAuthorization kind, bool granted);
    // The desktop cannot tell carrier from LAN: it reports LAN unless told otherwise.
    static NetworkReachability internetReachability() { return reachability_; }
    static void SetInternetReachability(NetworkReachability r) { reachability_ = r; }
    static void Reset();

private:
    static inline int vibrateCount_ = 0;
    static inline NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline bool systemState_ = false;
    static inline float headlessBattery_ = -1.0f;
    static inline unsigned deniedAuthorizations_ = 0;  // bits of UserAuthorization values
};

}  // namespace engine
