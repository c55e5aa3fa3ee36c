// The level state of the game state: lookups, the per-team lists and the clearing of a
// level. Link objects and the records' link lists are left to the restart-destroy event
// and to BuildingInfo::Init of reused records.
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemObstacles.h"
#include "game/framework/DispathMethod.h"

ItemBuilding* Data::GetBuildingsById(int id) const {
    for (const auto& ref : m_itemBuildings)
        if (ItemBuilding* b = ref.get(); b && b->info() && b->info()->id == id) return b;
    return nullptr;
}

void Data::DelegateObstacles(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= m_itemObstacles.size()) return;
    if (ItemObstacles* obstacle = m_itemObstacles[static_cast<std::size_t>(id)].get())
        engine::Destroy(&obstacle->gameObject());
    m_itemObstacles.erase(m_itemObstacles.begin() + id);
}

void Data::UpdateTeamitemBuildings() {
    // The lists are emptied rather than dropped, so a team's list keeps its storage.
    for (auto& [team, list] : m_TeamitemBuildings) list.clear();
    for (const auto& ref : m_itemBuildings)
        if (ItemBuilding* b = ref.get(); b && b->info())
            m_TeamitemBuildings[b->info()->m_team()].push_back(ref);
}

const Data::BuildingList& Data::GetBuildingsByTeam(int i) const {
    static const BuildingList kEmpty;
    auto it = m_TeamitemBuildings.find(i);
    return it == m_TeamitemBuildings.end() ? kEmpty : it->second;
}

void Data::ClearData() {
    isWatchSpeedUp = false;
    isSpeedUp = false;
    isDoublePower = false;
    for (const auto& ref : m_itemBuildings) {
        ItemBuilding* b = ref.get();
        if (!b) continue;
        b->RemoveEvent();
        b->StopAllTrees();
        b->RemoveAddScore();
        if (b->info()) b->info()->Set_m_Score2(0);
    }
    BattleHooks::Call(BattleHooks::DestroyEffectLine);
    m_itemBuildings.clear();
    m_itemObstacles.clear();
    m_RobotID.clear();
}

void Data::UpdataAllBuilding() const {
    for (const auto& ref : m_itemBuildings)
        if (ItemBuilding* b = ref.get(); b && b->info())
            DispathMethod::dispathEvent(b->info()->EventUIUpdateName());
}
