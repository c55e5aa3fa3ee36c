// 连接: links the building to the target FindBuilding or FindBuildingMax chose.
// A link the rules refuse is not made; the task succeeds all the same.
#pragma once

#include "game/ai/MyAction.h"
#include "game/battle/CityFun.h"

class 连接 : public MyAction {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        ItemBuilding* building = m_Control();
        ItemBuilding* target = building ? building->m_waitLinkBuilding.get() : nullptr;
        if (building && building->info() && target && !building->info()->IsLinkBuilding(target))
            CityFun::LinkBuilding(building, target);
        return engine::bt::TaskStatus::Success;
    }
};
