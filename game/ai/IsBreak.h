// IsBreak: looks for a link of the building worth cutting, by its cut rules in order; the
// first rule that names one wins and 打断 cuts it.
#pragma once

#include <vector>

#include "game/ai/MyConditional.h"
#include "game/battle/CityFun.h"

class IsBreak : public MyConditional {
  public:
    std::vector<BreakCondition> breaks;

  protected:
    engine::bt::TaskStatus OnUpdate() override {
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return engine::bt::TaskStatus::Failure;
        for (BreakCondition rule : breaks)
            if (ItemBuilding* b = CityFun::GetBuildingsByBreak(building, rule)) {
                building->m_waitBreakBuilding = b;
                return engine::bt::TaskStatus::Success;
            }
        return engine::bt::TaskStatus::Failure;
    }
};
