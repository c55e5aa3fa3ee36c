// TeamMaterial: per-team entries of the configuration lists, read without ever indexing
// out of range (a level is refused at load when a team lacks an entry, so an absent
// entry here means a record that was changed or is missing), and the render material of
// a material-list entry, shared with templates that name the same material id.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "game/resources/config/ConfigMaterial.h"

class TeamMaterial {
  public:
    // The render material of `list[team]`, or nullptr.
    static std::shared_ptr<engine::Material> Get(const ConfigMaterial::Materials& list, int team);
    // ConfigMaterial's list by member, nullptr-safe: Get(&ConfigMaterial::m_Buildings, team).
    static std::shared_ptr<engine::Material> Get(ConfigMaterial::Materials ConfigMaterial::*list,
                                                 int team);

    // The entry of a per-team list, or nullptr.
    template <class T>
    static const T* Entry(const std::vector<T>& list, int team) {
        if (team < 0 || static_cast<std::size_t>(team) >= list.size()) return nullptr;
        return &list[static_cast<std::size_t>(team)];
    }
};
