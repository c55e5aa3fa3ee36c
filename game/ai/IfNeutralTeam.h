// 如果是空白队伍: succeeds while nobody holds the building.
#pragma once

#include "game/ai/MyConditional.h"

class 如果是空白队伍 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        using engine::bt::TaskStatus;
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return TaskStatus::Failure;
        return building->info()->m_team() == 0 ? TaskStatus::Success : TaskStatus::Failure;
    }
};
