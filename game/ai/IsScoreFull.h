// 是否Max已满: succeeds while the building is at full score.
#pragma once

#include "game/ai/MyConditional.h"

class 是否Max已满 : public MyConditional {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        using engine::bt::TaskStatus;
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return TaskStatus::Failure;
        const BuildingInfo& info = *building->info();
        return info.Score == info.maxScore ? TaskStatus::Success : TaskStatus::Failure;
    }
};
