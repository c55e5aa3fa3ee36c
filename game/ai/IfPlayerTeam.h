// 如果是玩家队伍: succeeds while the player holds the building.
#pragma once

#include "game/ai/MyConditional.h"

class 如果是玩家队伍 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        using engine::bt::TaskStatus;
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return TaskStatus::Failure;
        return building->info()->m_team() == 1 ? TaskStatus::Success : TaskStatus::Failure;
    }
};
