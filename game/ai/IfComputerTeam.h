// 如果是机器人队伍: succeeds while a computer team holds the building.
#pragma once

#include "game/ai/MyConditional.h"

class 如果是机器人队伍 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        using engine::bt::TaskStatus;
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return TaskStatus::Failure;
        return building->info()->m_team() >= 2 ? TaskStatus::Success : TaskStatus::Failure;
    }
};
