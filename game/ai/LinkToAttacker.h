// 连接攻击者: the defence's answer: links the building to the one whose soldier hit it.
// A link the rules refuse is not made; the task succeeds all the same.
#pragma once

#include "game/ai/MyAction.h"

class 连接攻击者 : public MyAction {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        if (ItemBuilding* building = m_Control()) LinkTo(building->m_AttackBuilding.get());
        return engine::bt::TaskStatus::Success;
    }
};
