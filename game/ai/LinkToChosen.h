// 连接: links the building to the target FindBuilding or FindBuildingMax chose.
// A link the rules refuse is not made; the task succeeds all the same.
#pragma once

#include "game/ai/MyAction.h"

class 连接 : public MyAction {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        if (ItemBuilding* building = m_Control()) LinkTo(building->m_waitLinkBuilding.get());
        return engine::bt::TaskStatus::Success;
    }
};
