// 打断SB连接: cuts every link of the building that feeds a wasted building: one of its
// own team at full score that sends nothing on, where soldiers are lost.
#pragma once

#include "game/ai/MyAction.h"

class 打断SB连接 : public MyAction {
  public:
    static bool IsWasted(const ItemBuilding& building, const ItemBuilding* target) {
        const BuildingInfo* t = target ? target->info() : nullptr;
        return t && t->m_team() == building.info()->m_team() && t->Score == t->maxScore && t->m_UseLink() == 0;
    }

  protected:
    engine::bt::TaskStatus OnUpdate() override {
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return engine::bt::TaskStatus::Success;
        // A copy: each cut changes the list.
        for (const auto& ref : building->info()->GetLinkItem())
            if (IsWasted(*building, ref.get())) building->info()->RemoveLinkItem(ref.get());
        return engine::bt::TaskStatus::Success;
    }
};
