// Items of an unpacked pack.
#include "game/online/LocalPack.h"

#include "engine/assets/AssetLoader.h"
#include "game/framework/MyDebug.h"

// Looks an item id up in the manifest and loads the path and kind found there from the pack's
// folder; an unloaded pack or an unknown id gives null and one warning.
std::shared_ptr<const engine::Asset> LocalPack::LoadAsset(const std::string& item) {
    if (unloaded_) {
        MyDebug::LogWarning("resource pack " + name() + " was unloaded: " + item + " not loaded");
        return nullptr;
    }
    const PackItem* entry = manifest_.Find(item);
    if (!entry) {
        MyDebug::LogWarning("resource pack " + name() + " has no item " + item);
        return nullptr;
    }
    return engine::AssetLoader::LoadFrom(folder_, entry->loadPath, entry->kind);
}
