// OnlineServices: the online layer's start-up. The launcher calls TakeOptions on the
// program's own command-line words (for --backend), then Install once the application
// exists: it joins the HTTP client and the local advert, attribution and pack services to
// the frame loop, points the game's wrappers at them, makes the loader's pack mode fetch
// through the HTTP pack source, and fills the battle's telemetry, attribution, banner and
// advert-readiness hooks. AddComponents puts the online components the scene carries for
// the whole run on one object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Expected.h"

namespace engine {
class Application;
class GameObject;
class LocalAdProvider;
class LocalAttributionProvider;
}  // namespace engine
class HttpPackSource;

class OnlineServices {
  public:
    static constexpr const char* kBackendEnv = "STONERIDGE_BACKEND";
    static constexpr const char* kUsage =
        "  --backend URL       every online service at one backend (also STONERIDGE_BACKEND)\n";

    // Takes "--backend URL" (or "--backend=URL") out of `options` and applies it; without
    // one, STONERIDGE_BACKEND when set. Returns the words left; fails on a missing value or
    // an address that is not http:// or https://.
    static engine::Expected<std::vector<std::string>> TakeOptions(
        const std::vector<std::string>& options);
    // Every service at one backend: telemetry, remote values and server time below `url`,
    // packs and their version file below `url` + "packs/". Empty removes it.
    static engine::Expected<void> UseBackend(const std::string& url);

    static void Install(engine::Application& app);
    // Tovan, TovanServer, TovanWebConfig, NetworkTime, AdManager and AttributionStarter.
    static void AddComponents(engine::GameObject& host);
    // The online components' field tables (templates place them by name).
    static void RegisterComponents();

    static engine::LocalAdProvider& Adverts();
    static engine::LocalAttributionProvider& Attribution();
    static HttpPackSource& Packs();

    // Forgets the wrappers' state and the hooks (tests).
    static void ResetForTests();
};
