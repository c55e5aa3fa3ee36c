// The link-target search.
#include "game/ai/FindBuilding.h"

#include "game/util/CommonFunction.h"

// Picks a link target and leaves it in m_waitLinkBuilding. OnUpdate shuffles the candidates once,
// and each rule picks from that same list. A pick that fails Acceptable passes the turn to the
// next rule, not to that rule's second choice. Acceptable reads both infos unchecked, so callers
// test them first.
bool FindBuilding::Acceptable(const ItemBuilding& building, const ItemBuilding& b) {
    const BuildingInfo& info = *b.info();
    if (!info.IsMax(building.info()->m_team())) return true;
    return info.m_UseLink() >= 1 && !info.IsLinkBuilding(&building);
}

CityFun::BuildingList FindBuilding::Candidates(const ItemBuilding& building, BuildingColorCondition filter) {
    const auto all = CityFun::GetBuildingsByConditional(building.info()->m_team(), filter);
    return CommonFunction::RandomDisturbList(CityFun::CanLinkList(&building, all));
}

engine::bt::TaskStatus FindBuilding::OnUpdate() {
    using engine::bt::TaskStatus;
    ItemBuilding* building = m_Control();
    if (!building || !building->info()) return TaskStatus::Failure;
    // Without rules nothing can be picked, so the candidate search is spared.
    if (建筑物条件列表.empty()) return TaskStatus::Failure;
    const auto candidates = Candidates(*building, 建筑物颜色条件);
    for (BuildingCondition2 rule : 建筑物条件列表) {
        ItemBuilding* b = CityFun::GetBuildingsByConditional2(building, candidates, rule);
        if (b && b->info() && Acceptable(*building, *b)) {
            building->m_waitLinkBuilding = b;
            return TaskStatus::Success;
        }
    }
    return TaskStatus::Failure;
}
