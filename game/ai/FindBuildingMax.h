// FindBuildingMax: chooses a building of the building's own team to reinforce: the first
// linkable one, in random order, that is worth feeding (FindBuilding's test).
#pragma once

#include "game/ai/FindBuilding.h"

class FindBuildingMax : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        using engine::bt::TaskStatus;
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return TaskStatus::Failure;
        for (const auto& ref : FindBuilding::Candidates(*building, BuildingColorCondition::同颜色)) {
            ItemBuilding* b = ref.get();
            if (b && b->info() && FindBuilding::Acceptable(*building, *b)) {
                building->m_waitLinkBuilding = b;
                return TaskStatus::Success;
            }
        }
        return TaskStatus::Failure;
    }
};
