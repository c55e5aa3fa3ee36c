// UntilSuccess: runs its child again each time it fails (a new round on the next tick)
// and succeeds when it succeeds.
#pragma once

#include "engine/bt/Decorator.h"

namespace engine::bt {

class UntilSuccess : public Decorator {
  protected:
    TaskStatus OnUpdate() override {
        return Execute(child()) == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
    }
};

}  // namespace engine::bt
