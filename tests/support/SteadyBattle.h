// The city loaded now made into a steady battle of four teams, for the battle benches and
// the steady-frame allocation test: the buildings dealt out to teams 1, 2, 3 and 5 in turn,
// every one strong enough that nothing is ever captured, a soldier every `interval`
// seconds, and each building linked to its three nearest buildings of other teams (so
// soldiers meet head-on on every pair that links both ways).
#pragma once

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/resources/config/ConfigTime.h"

namespace steadybattle {

inline constexpr int kTeams[] = {1, 2, 3, 5};

inline void DealTeams() {
    Data& data = Data::Instance();
    for (std::size_t i = 0; i < data.m_itemBuildings.size(); ++i) {
        BuildingInfo* info = data.m_itemBuildings[i]->info();
        info->maxScore = 100000;
        info->Score = 50000;
        info->Set_m_team(kTeams[i % 4]);
    }
}

inline void LinkNearest(float interval) {
    Data& data = Data::Instance();
    for (float& each : ConfigTime::i()->m_BattleDur) each = interval;
    for (const auto& ref : data.m_itemBuildings) {
        ItemBuilding* from = ref.get();
        std::vector<std::pair<float, ItemBuilding*>> others;
        for (const auto& other : data.m_itemBuildings)
            if (other->info()->m_team() != from->info()->m_team())
                others.emplace_back(glm::distance(from->position(), other->position()), other.get());
        // Equal distances (the cities are laid out on grids) go by building id, not by where
        // the buildings happen to lie in memory, so every build plays the same battle.
        const std::size_t nearest = std::min<std::size_t>(3, others.size());
        std::partial_sort(others.begin(), others.begin() + std::ptrdiff_t(nearest), others.end(),
                          [](const auto& a, const auto& b) {
                              if (a.first != b.first) return a.first < b.first;
                              return a.second->info()->id < b.second->info()->id;
                          });
        for (std::size_t k = 0; k < nearest; ++k)
            if (!from->info()->IsLinkBuilding(others[k].second)) CityFun::LinkBuilding(from, others[k].second);
    }
}

}  // namespace steadybattle
