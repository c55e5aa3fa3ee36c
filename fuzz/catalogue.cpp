// Fuzz target: the resource catalogue's two texts ("Resources", "ResourcesFolder"), split
// at the first NUL byte (none: the same text for both), parsed as start-up parses them,
// with the lookups the loader makes afterwards and the plain view tools use.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/InitResourceTxt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::FuzzGame::Text(data, size));
    const std::size_t cut = text.find('\0');
    const std::string resources = text.substr(0, cut);
    const std::string folders = cut == std::string::npos ? text : text.substr(cut + 1);
    // A fresh catalogue per input, as at start-up (parsing adds to what is there).
    ConfigManager::Dispose();
    ConfigManager& config = ConfigManager::Instance();
    config.ParseResources(resources);
    config.ParseResourcesFolder(folders);
    for (const std::string& name : config.GetAllResourcesFormName()) {
        (void)config.GetResourcesTxtByName(name);
        (void)config.GetDependenciesByItem(name);
    }
    for (const std::string& name : config.ResourcesFolderTxt.Keys()) (void)config.GetResourcesFolderByName(name);
    InitResourceTxt::Instance().Parse(resources);
    return 0;
}
