// 结束防御行为树: the defence graph's last word: the defence is over, so the next hit
// starts it again (until then further hits are ignored).
#pragma once

#include "game/ai/MyAction.h"

class 结束防御行为树 : public MyAction {
  protected:
    engine::bt::TaskStatus OnUpdate() override {
        if (ItemBuilding* building = m_Control()) building->isDefense = false;
        return engine::bt::TaskStatus::Success;
    }
};
