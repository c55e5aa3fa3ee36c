// Catalogue parsing and lookups.
#include "game/resources/ConfigManager.h"

#include <algorithm>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "game/framework/MyDebug.h"
#include "game/resources/TextCase.h"
#include "game/resources/LoadVo.h"
#include "game/resources/TextSplit.h"

namespace {

// Turns the catalogue texts into lookup tables and, in pack mode, adds the pack dependencies from
// a fetched manifest. InitConfigManager is the entry: the text of "Resources" fills ResourcesTxt
// and sets the load mode and server on LoadVo, the text of "ResourcesFolder" fills
// ResourcesFolderTxt, and a routine on the host kept here fills ABDependencies later. The host
// must therefore be set before InitConfigManager runs. The getters return copies, and an unknown
// name gives an empty result.
engine::Ref<engine::Component>& Host() {
    static engine::Ref<engine::Component> host;
    return host;
}

// A missing text reads as an empty string, so the parsers simply add no entries.
std::string ReadCatalogue(const char* name) {
    auto text = engine::AssetLoader::LoadText(name);
    return text ? text->text() : std::string();
}

}  // namespace

void ConfigManager::SetRoutineHost(engine::Component* host) { Host() = host; }
engine::Component* ConfigManager::RoutineHost() { return Host().get(); }

// The order matters: parsing "Resources" sets the load mode and server address that
// LoadABDependencies reads once it runs.
void ConfigManager::InitConfigManager() {
    LoadResourcesTxt();
    LoadResourcesFolderTxt();
    if (engine::Component* host = RoutineHost())
        host->StartRoutine(LoadABDependencies());
    else
        MyDebug::LogRed("需要实例化<LaunchScript>脚本");
}

void ConfigManager::LoadResourcesTxt() { ParseResources(ReadCatalogue("Resources")); }
void ConfigManager::LoadResourcesFolderTxt() { ParseResourcesFolder(ReadCatalogue("ResourcesFolder")); }

void ConfigManager::ParseResources(const std::string& text) {
    const std::vector<std::string> lines = SplitText(text, "\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextMap line = TextMap::FromMapText(lines[i]);
        if (i == 0) {
            // Any value other than exactly "Resources" selects Pack; without the key the mode
            // stays as it was.
            if (const std::string* mode = line.Find("LoadMode"))
                LoadVo::loadMode = *mode == "Resources" ? LoadMode::Resources : LoadMode::Pack;
            if (const std::string* url = line.Find("ServerURL")) LoadVo::ServerURL = *url;
            // Applied last, so a non-empty override wins whether or not the line names a server.
            if (!LoadVo::ServerURLOverride.empty()) LoadVo::ServerURL = LoadVo::ServerURLOverride;
            continue;
        }
        // Lower-casing makes "Hero" and "hero" the same key.
        if (const std::string* id = line.Find("id"))
            ResourcesTxt.Set(ToLowerAscii(*id), line);
        else if (lines[i].find_first_not_of(" \t\r") != std::string::npos)
            MyDebug::LogWarning("catalogue \"Resources\" line " + std::to_string(i) + ": no \"id\", skipped: " + lines[i]);
    }
}

void ConfigManager::ParseResourcesFolder(const std::string& text) {
    // Unlike "Resources", this text has no settings line, so its first line can be a folder too.
    for (const std::string& raw : SplitText(text, "\n")) {
        const TextMap line = TextMap::FromMapText(raw);
        if (const std::string* id = line.Find("id")) ResourcesFolderTxt.Set(*id, ResolveResourcesFolderTxt(line));
    }
}

engine::Routine ConfigManager::LoadABDependencies() {
    if (LoadVo::loadMode != LoadMode::Pack) co_return;
    ResourcePackSource* source = LoadVo::PackSource();
    if (!source) {
        MyDebug::LogWarning("no resource pack source: pack dependencies unknown");
        co_return;
    }
    // Shared with the fetch callback, which may outlive this routine.
    auto fetch = std::make_shared<LoadVo::Fetching>();
    source->Fetch(LoadVo::ServerURL + kManifestName, LoadVo::Static_GetPackVersion(kManifestName),
                  [fetch](std::shared_ptr<ResourcePack> pack) {
                      // The pack is stored before the flag is raised, because the waiting routine
                      // reads it as soon as the flag is true. A null pack raises the flag as well,
                      // so a failed fetch ends the wait.
                      fetch->pack = std::move(pack);
                      fetch->arrived = true;
                  });
    // A named awaiter: g++ 12 destroys non-trivial temporaries of a co_await twice.
    engine::Until arrived{[fetch] { return fetch->arrived; }};
    co_await arrived;
    std::shared_ptr<ResourcePack> manifest = fetch->pack;
    if (!manifest) {
        MyDebug::LogWarning(std::string("resource pack manifest missing: ") + kManifestName);
        co_return;
    }
    // The dependency lists are copied, so they outlive the manifest unloaded below. Only the pack
    // names used as keys are lower-cased.
    for (auto& [pack, dependencies] : manifest->Manifest()) ABDependencies[ToLowerAscii(pack)] = dependencies;
    manifest->Unload();
}

TextMap ConfigManager::GetResourcesTxtByName(const std::string& name) const {
    const TextMap* entry = ResourcesTxt.Find(name);
    return entry ? *entry : TextMap{};
}

std::vector<std::string> ConfigManager::GetAllResourcesFormName() const { return ResourcesTxt.Keys(); }

std::vector<std::string> ConfigManager::GetResourcesFolderByName(const std::string& name) {
    ResolveResourcesFolderTxt* folder = ResourcesFolderTxt.Find(name);
    return folder ? folder->ItemName() : std::vector<std::string>{};
}

// Empty also while the manifest has not arrived, so it does not prove that a pack has no
// dependencies.
std::vector<std::string> ConfigManager::GetDependenciesByItem(const std::string& item) const {
    auto it = ABDependencies.find(item);
    return it == ABDependencies.end() ? std::vector<std::string>{} : it->second;
}
