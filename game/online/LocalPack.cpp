// Items of an unpacked pack.
#include "game/online/LocalPack.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"

// Finds an item's path and kind in the manifest and loads it from the pack's folder, giving a
// warning and null once the pack is unloaded or when the manifest lacks the item.
std::shared_ptr<const engine::Asset> LocalPack::LoadAsset(const std::string& item) {
    if (unloaded_) {
        engine::Log::Warning("resource pack " + name() + " was unloaded: " + item + " not loaded");
        return nullptr;
    }
    const PackItem* entry = manifest_.Find(item);
    if (!entry) {
        engine::Log::Warning("resource pack " + name() + " has no item " + item);
        return nullptr;
    }
    return engine::AssetLoader::LoadFrom(folder_, entry->loadPath, entry->kind);
}
