// ConfigManager: the parsed resource catalogue. "Resources" lists every resource (line 0
// is the settings line: load mode and pack server); "ResourcesFolder" groups ids into
// folders. Entries are keyed by their id in lower case, folders by their id as written.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "game/framework/Singleton.h"
#include "game/resources/ResolveResourcesFolderTxt.h"
#include "game/resources/TextMap.h"

namespace engine {
class Component;
}

class ConfigManager : public Singleton<ConfigManager> {
public:
    // Parses both catalogue texts, then starts the pack-dependency routine on the routine host.
    void InitConfigManager();
    void LoadResourcesTxt();
    void LoadResourcesFolderTxt();
    // Pack mode only: fetches the manifest pack and records every pack's direct dependencies.
    engine::Routine LoadABDependencies();

    // The entry of that table key, or an empty map.
    TextMap GetResourcesTxtByName(const std::string& name) const;
    std::vector<std::string> GetAllResourcesFormName() const;
    std::vector<std::string> GetResourcesFolderByName(const std::string& name);
    std::vector<std::string> GetDependenciesByItem(const std::string& item) const;

    // Parses catalogue texts given directly (tests, tools).
    void ParseResources(const std::string& text);
    void ParseResourcesFolder(const std::string& text);

    // The component that runs the start-up routines (the launcher).
    static void SetRoutineHost(engine::Component* host);
    static engine::Component* RoutineHost();

    static constexpr const char* kManifestName = "StoneRidgePacks";

    engine::OrderedMap<std::string, TextMap> ResourcesTxt;
    engine::OrderedMap<std::string, ResolveResourcesFolderTxt> ResourcesFolderTxt;
    std::map<std::string, std::vector<std::string>> ABDependencies;
};
