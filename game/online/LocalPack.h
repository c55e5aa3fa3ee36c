// LocalPack: a resource pack unpacked in the cache, the pack the loader's pack mode gets:
// its items load through the asset loader with the pack's folder as their only root.
#pragma once

#include <string>

#include "game/online/PackManifest.h"
#include "game/resources/ResourcePack.h"

class LocalPack : public ResourcePack {
  public:
    LocalPack(std::string folder, PackManifest manifest)
        : folder_(std::move(folder)), manifest_(std::move(manifest)) {}

    const std::string& name() const override { return manifest_.name; }
    // The item of that id, or null (one log line) when the manifest has none or it does
    // not load.
    std::shared_ptr<const engine::Asset> LoadAsset(const std::string& name) override;
    // Assets already taken stay loaded; later loads find nothing.
    void Unload() override { unloaded_ = true; }
    std::map<std::string, std::vector<std::string>> Manifest() const override {
        return manifest_.packs;
    }

    const PackManifest& manifest() const { return manifest_; }
    const std::string& folder() const { return folder_; }
    bool unloaded() const { return unloaded_; }

  private:
    std::string folder_;
    PackManifest manifest_;
    bool unloaded_ = false;
};
