// ConfigTovan: the configuration record of the online services (data asset
// "ConfigTovan"): whether telemetry is sent, which backend receives it, the game name, and
// the addresses and credentials of the backends and the advert and attribution services.
// Nothing of this lives in code. A tester's backend address (--backend, STONERIDGE_BACKEND)
// overrides both backend addresses for the run.
#pragma once

#include <string>

#include "game/online/TovanUrl.h"
#include "game/resources/config/ConfigRecord.h"

class ConfigTovan : public ConfigRecord<ConfigTovan> {
  public:
    static constexpr const char* kAssetName = "ConfigTovan";
    void Read(const nlohmann::json& json);

    bool isNeed = true;  // telemetry on; when false nothing is sent
    TovanUrl urlType = TovanUrl::ProdServer;
    std::string gameName = "StoneRidge";
    int code = 2;  // code version label; not read by the game

    // Backend base addresses, each ending in "/".
    std::string m_DevServerUrl;
    std::string m_ProdServerUrl;
    // Advertising service: app id, app key, placements, and the fixed custom-data key and
    // channel names given to it at start-up.
    std::string m_AdAppId;
    std::string m_AdAppKey;
    std::string m_RewardedVideoId;
    std::string m_BannerId;
    std::string m_InterstitaId;
    std::string m_AdCustomDataKey;
    std::string m_AdChannel;
    std::string m_AdSubChannel;
    // Attribution service: the developer key.
    std::string m_AttributionDevKey;

    // The base address urlType chooses (or the tester's override); empty for another urlType.
    std::string Base() const;
    std::string urlUser() const { return Derived("user"); }
    std::string urlLevelData() const { return Derived("levelData"); }
    std::string urlGetLevelData() const { return Derived("levelData/getResult"); }
    std::string urlGetUser() const { return Derived("user/getResult"); }
    // The remote-configuration format text; its one placeholder {0} takes the name.
    std::string WebConfig() const;
    // WebConfig with the configuration name in its placeholder (query values escaped).
    std::string WebConfigFor(const std::string& name) const;

    // One backend for the whole run, whatever urlType says ("" removes it); the address
    // gets its final "/" if it lacks one.
    static void SetBackendOverride(const std::string& base);
    static const std::string& BackendOverride();

    // Whether the online services run at all: a tester's backend, or the record's choice of
    // a backend whose address is set. Without one nothing is asked of any backend, nothing
    // is logged about it and no telemetry record is made. A choice the record does not know
    // still counts as one: its requests go to no address and fail with a line each.
    static bool HasBackend();
    // A query value with everything but the unreserved characters percent-encoded.
    static std::string EscapeQuery(const std::string& text);

  private:
    std::string Derived(const char* path) const;
    static inline std::string s_override;
};
