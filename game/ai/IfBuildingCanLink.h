// 如果建筑物有可连接的线: succeeds while the building has a free link slot.
#pragma once

#include "game/ai/MyConditional.h"

class 如果建筑物有可连接的线 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        using engine::bt::TaskStatus;
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return TaskStatus::Failure;
        return building->info()->IsCanLink() ? TaskStatus::Success : TaskStatus::Failure;
    }
};
