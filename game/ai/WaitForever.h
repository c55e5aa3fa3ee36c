// 无限等待: never ends by itself; a branch that should hold until an abort or a stop.
#pragma once

#include "game/ai/MyAction.h"

class 无限等待 : public MyAction {
  protected:
    engine::bt::TaskStatus OnUpdate() override { return engine::bt::TaskStatus::Running; }
};
