// PackUnloadKey: a loaded resource pack shared by the packs that need it. The pack is
// unloaded when the last of them lets go.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/resources/ResourcePack.h"

class PackUnloadKey {
public:
    PackUnloadKey(std::shared_ptr<ResourcePack> pack, const std::string& name) : pack(std::move(pack)), keyList{name} {}

    void AddKey(const std::string& name);
    // Drops `name`; true (and the pack unloaded) when it was the last user.
    bool CheckUnload(const std::string& name);
    const std::shared_ptr<ResourcePack>& GetPack() const { return pack; }

    std::shared_ptr<ResourcePack> pack;  // null while the pack is still being fetched
    std::vector<std::string> keyList;
};
