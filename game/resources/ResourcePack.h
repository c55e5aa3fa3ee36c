// ResourcePack: a downloadable bundle of resources, and ResourcePackSource, where packs
// come from. The HTTP source arrives with the online services; tests use their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

class ResourcePack {
public:
    virtual ~ResourcePack() = default;
    virtual const std::string& name() const = 0;
    // The asset of that name in the pack, or null.
    virtual std::shared_ptr<const engine::Asset> LoadAsset(const std::string& name) = 0;
    // Frees the pack; assets already taken from it stay loaded.
    virtual void Unload() = 0;
    // For the manifest pack: every pack it lists with its direct dependencies.
    virtual std::map<std::string, std::vector<std::string>> Manifest() const { return {}; }
};

class ResourcePackSource {
public:
    virtual ~ResourcePackSource() = default;
    // Starts fetching `url` at `version`; `done` runs on the main thread later, with null
    // when the pack could not be had.
    virtual void Fetch(const std::string& url, int version, std::function<void(std::shared_ptr<ResourcePack>)> done) = 0;
};
