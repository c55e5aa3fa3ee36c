// 打断: cuts the link IsBreak chose (nothing when the building no longer has it).
#pragma once

#include "game/ai/MyAction.h"

class 打断 : public MyAction {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        ItemBuilding* building = m_Control();
        if (building && building->info())
            if (ItemBuilding* target = building->m_waitBreakBuilding.get()) building->info()->RemoveLinkItem(target);
        return engine::bt::TaskStatus::Success;
    }
};
