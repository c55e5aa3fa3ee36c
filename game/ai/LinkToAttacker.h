// 连接攻击者: the defence's answer: links the building to the one whose soldier hit it.
// A link the rules refuse is not made; the task succeeds all the same.
#pragma once

#include "game/ai/MyAction.h"
#include "game/battle/CityFun.h"

class 连接攻击者 : public MyAction {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        ItemBuilding* building = m_Control();
        ItemBuilding* target = building ? building->m_AttackBuilding.get() : nullptr;
        if (building && building->info() && target && !building->info()->IsLinkBuilding(target))
            CityFun::LinkBuilding(building, target);
        return engine::bt::TaskStatus::Success;
    }
};
