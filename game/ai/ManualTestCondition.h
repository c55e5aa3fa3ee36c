// 手动测试条件: a switch an author sets in the graph to try a branch or shut it off.
#pragma once

#include "game/ai/MyConditional.h"

class 手动测试条件 : public MyConditional {
  public:
    bool 测试条件 = false;

  protected:
    engine::bt::TaskStatus OnUpdate() override {
        return 测试条件 ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
    }
};
