// Start-up of the online layer: options, services, hooks and components.
#include "game/online/OnlineServices.h"

#include <cstdlib>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/loop/BackgroundWork.h"
#include "engine/net/HttpClient.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/LocalAttributionProvider.h"
#include "game/battle/BattleHooks.h"
#include "game/online/AdManager.h"
#include "game/online/AttributionEvents.h"
#include "game/online/AttributionStarter.h"
#include "game/online/CheakPackVersion.h"
#include "game/online/ConfigTovan.h"
#include "game/online/HttpPackSource.h"
#include "game/online/NetworkTime.h"
#include "game/online/Tovan.h"
#include "game/online/TovanServer.h"
#include "game/online/TovanWebConfig.h"
#include "game/resources/LoadVo.h"

namespace {

// The run's services, made on first use; tests start each case with fresh ones.
struct Services {
    // Each pointer is null until its accessor below is first called.
    std::unique_ptr<engine::LocalAdProvider> adverts;
    std::unique_ptr<engine::LocalAttributionProvider> attribution;
    std::unique_ptr<HttpPackSource> packs;
};

// Returned by reference so that ResetForTests can replace the whole set in place.
Services& Live() {
    static Services services;
    return services;
}

}  // namespace

// The reference stays valid until ResetForTests replaces the services, so a pointer taken from it
// must be dropped by then. The same holds for Attribution and Packs.
engine::LocalAdProvider& OnlineServices::Adverts() {
    auto& a = Live().adverts;
    if (!a) a = std::make_unique<engine::LocalAdProvider>();
    return *a;
}

engine::LocalAttributionProvider& OnlineServices::Attribution() {
    auto& a = Live().attribution;
    if (!a) a = std::make_unique<engine::LocalAttributionProvider>();
    return *a;
}

// The source keeps a reference to the shared HTTP client, so its transfers run on the client that
// Install attaches to the frame loop.
HttpPackSource& OnlineServices::Packs() {
    auto& p = Live().packs;
    if (!p) p = std::make_unique<HttpPackSource>(engine::HttpClient::Shared());
    return *p;
}

// Checks the address before changing anything: a refused one leaves the earlier backend in force.
engine::Expected<void> OnlineServices::UseBackend(const std::string& url) {
    if (url.empty()) {
        ConfigTovan::SetBackendOverride("");
        LoadVo::ServerURLOverride.clear();
        return {};
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return engine::Fail("--backend needs an http:// or https:// address, not \"" +
                            url.substr(0, 200) + "\"");
    // Must come before the next line, which reads the stored address back through BackendOverride
    // instead of using `url`.
    ConfigTovan::SetBackendOverride(url);
    LoadVo::ServerURLOverride = ConfigTovan::BackendOverride() + "packs/";
    LoadVo::ServerURL = LoadVo::ServerURLOverride;
    return {};
}

// Walks the words once, keeping the last backend given, and hands the others back in their order.
// Nothing is applied until the walk is over, so a missing value fails without touching the current
// backend.
engine::Expected<std::vector<std::string>> OnlineServices::TakeOptions(
    const std::vector<std::string>& options) {
    std::vector<std::string> rest;
    std::string backend;
    bool given = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const std::string& o = options[i];
        if (o == "--backend") {
            // The word after --backend is taken whatever it looks like, even if it starts with
            // "--"; only the end of the list counts as missing.
            if (i + 1 >= options.size()) return engine::Fail("--backend needs a value");
            backend = options[++i];
            given = true;
        } else if (o.rfind("--backend=", 0) == 0) {
            backend = o.substr(10);
            // Kept apart from `backend` being empty: "--backend=" counts as given, so the
            // environment variable is not asked and UseBackend receives an empty address, which
            // removes the override.
            given = true;
        } else {
            rest.push_back(o);
        }
    }
    if (!given)
        if (const char* env = std::getenv(kBackendEnv); env && *env) backend = env;
    // Also runs when neither source named a backend; the empty address then clears an override set
    // earlier.
    if (auto used = UseBackend(backend); !used) return engine::Fail(used.error());
    return rest;
}

// Creates the three services through their accessors, then hands out raw pointers to them. Live()
// keeps the ownership, so whoever receives a pointer here depends on the services staying in
// place.
void OnlineServices::Install(engine::Application& app) {
    engine::HttpClient::Shared().AttachTo(app);
    Adverts().AttachTo(app);
    Packs().AttachTo(app);
    // These three hooks let the pack source ask the version check for a pack's hash, whether the
    // check is still running and the pack's current version, without including its header.
    Packs().expectedMd5 = &CheakPackVersion::Static_GetPackMd5;
    Packs().versionCheckPending = &CheakPackVersion::Static_IsChecking;
    Packs().currentVersion = &CheakPackVersion::Static_GetPackVersion;
    AdManager::SetProvider(&Adverts());
    AttributionEvents::SetProvider(&Attribution());
    CheakPackVersion::SetPackSource(&Packs());
    LoadVo::SetPackSource(&Packs());
    // The same function as the pack source's currentVersion, so the loader and a fetch that waited
    // for the check ask one place for the version.
    LoadVo::packVersion = &CheakPackVersion::Static_GetPackVersion;

    // The battle code calls through these hooks, so it needs no knowledge of the online classes;
    // ResetForTests sets each of them back to null.
    BattleHooks::EntryLevel = [](int level) { Tovan::EntryLevel(level); };
    BattleHooks::SendWinLevel = [](int level) { AttributionEvents::SendWinLevel(level); };
    BattleHooks::ShowBanner = [] {
        AdManager::ShowBanner();
        AdManager::LoadBanner();
    };
    BattleHooks::IsRewardedAdReady = [] { return AdManager::isReadyRewardedAd(); };
    BattleHooks::IsInterstitialAdReady = [] { return AdManager::isInterstitialAdReady(); };
    RegisterComponents();
}

void OnlineServices::AddComponents(engine::GameObject& host) {
    host.AddComponent<Tovan>();
    host.AddComponent<TovanServer>();
    host.AddComponent<TovanWebConfig>();
    host.AddComponent<NetworkTime>();
    host.AddComponent<AdManager>();
    host.AddComponent<AttributionStarter>();
}

// The strings are the names templates use to place a component, and Field names the members a
// template can fill. AttributionEvents and CheakPackVersion are registered here although
// AddComponents does not add them.
void OnlineServices::RegisterComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<Tovan>("Tovan");
    registry.Register<TovanServer>("TovanServer");
    registry.Register<TovanWebConfig>("TovanWebConfig");
    registry.Register<NetworkTime>("NetworkTime").Field("URL", &NetworkTime::URL);
    registry.Register<AdManager>("AdManager");
    registry.Register<AttributionStarter>("AttributionStarter");
    registry.Register<AttributionEvents>("AttributionEvents");
    registry.Register<CheakPackVersion>("CheakPackVersion")
        .Field("m_slider", &CheakPackVersion::m_slider)
        .Field("m_label", &CheakPackVersion::m_label);
}

// Works from the users down to the services: wrappers and loader let go first, then running
// transfers and background work end, and the service objects are replaced after that.
void OnlineServices::ResetForTests() {
    Tovan::ResetForTests();
    TovanServer::ResetForTests();
    TovanWebConfig::ResetForTests();
    NetworkTime::ResetForTests();
    AdManager::ResetForTests();
    AttributionEvents::SetProvider(nullptr);
    CheakPackVersion::ResetForTests();
    ConfigTovan::SetBackendOverride("");
    // The loader holds a raw pointer into Live(), so it is cleared before the source behind it is
    // destroyed.
    LoadVo::SetPackSource(nullptr);
    LoadVo::packVersion = nullptr;
    LoadVo::ServerURLOverride.clear();
    // Transfers are cancelled before the background work is drained, while the pack source still
    // exists.
    engine::HttpClient::Shared().CancelAll();
    // A pack still being unpacked would land in the next case's data folder.
    engine::BackgroundWork::Shared().Drain();
    // Destroys the old services; the next call of an accessor makes a fresh one.
    Live() = Services{};
    BattleHooks::EntryLevel = nullptr;
    BattleHooks::SendWinLevel = nullptr;
    BattleHooks::ShowBanner = nullptr;
    BattleHooks::IsRewardedAdReady = nullptr;
    BattleHooks::IsInterstitialAdReady = nullptr;
}
