// Render materials of the configuration's material lists, cached per material resource
// so that a score write does not rebuild a resource id.
#include "game/battle/TeamMaterial.h"

#include <unordered_map>

#include "game/resources/RenderMaterials.h"

std::shared_ptr<engine::Material> TeamMaterial::Get(const ConfigMaterial::Materials& list,
                                                    int team) {
    const auto* entry = Entry(list, team);
    if (!entry || !*entry) return nullptr;
    // The asset is held with its material, so its address cannot come back as another's.
    struct Cached {
        std::shared_ptr<const engine::MaterialAsset> asset;
        std::shared_ptr<engine::Material> material;
    };
    static std::unordered_map<const engine::MaterialAsset*, Cached> cache;
    const engine::MaterialAsset* asset = entry->get();
    if (auto it = cache.find(asset); it != cache.end()) return it->second.material;
    // The resource id is the load path's file name; templates name the same id.
    const std::string& path = asset->loadPath();
    const std::string id = path.substr(path.find_last_of('/') + 1);
    auto material = RenderMaterials::Get(id);
    if (!material) material = RenderMaterials::FromAsset(*asset);
    cache[asset] = Cached{*entry, material};
    return material;
}

std::shared_ptr<engine::Material> TeamMaterial::Get(ConfigMaterial::Materials ConfigMaterial::*list,
                                                    int team) {
    const ConfigMaterial* config = ConfigMaterial::i();
    return config ? Get(config->*list, team) : nullptr;
}
